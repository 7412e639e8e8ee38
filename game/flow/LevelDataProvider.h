#pragma once

#include "engine/scene/Component.h"
#include "game/flow/LevelData.h"

// The levels in play order and the rule that picks the level for an index: a fixed
// index when one is set, list order inside the list, and past its end a random level
// that differs from the previous random pick.
class LevelDataProvider : public engine::Component {
 public:
  void SetLevelData(ReorderableLevelData levelData) { _levelData = std::move(levelData); }
  const ReorderableLevelData& GetLevels() const { return _levelData; }
  // 0 or more: every load uses this index (for trying one level); -1: off.
  void SetFixedLevelIndex(int index) { _fixedLevelIndex = index; }
  int GetFixedLevelIndex() const { return _fixedLevelIndex; }
  // A level used when the list holds no readable level at all (a plain road).
  void SetFallbackLevel(LevelData fallback) { _fallback = std::move(fallback); }

  // The record for `index`. A record without a template (its file was bad and was
  // reported when the list was read) is skipped for the next one in list order that
  // has one; with none at all, the fallback level. nullptr only when there is neither.
  const LevelData* GetLevelData(int index);

 private:
  ReorderableLevelData _levelData;
  int _fixedLevelIndex = -1;
  int _previousRandomIndex = 0;
  LevelData _fallback;
};
