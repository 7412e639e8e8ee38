#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectTemplate.h"

// One level record: the level template (its root carries a LevelEnvironment). A
// record whose file could not be read has no template.
struct LevelData {
  std::shared_ptr<const engine::ObjectTemplate> levelTemplate;
  // Where the record came from (a level file relative to the content root), for messages.
  std::string source;
};

// The levels in play order.
class ReorderableLevelData {
 public:
  int Count() const { return static_cast<int>(_records.size()); }
  const LevelData& operator[](int index) const { return _records[static_cast<std::size_t>(index)]; }
  void Add(LevelData record) { _records.push_back(std::move(record)); }
  void Clear() { _records.clear(); }

 private:
  std::vector<LevelData> _records;
};
