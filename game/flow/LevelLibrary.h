#pragma once

#include <filesystem>
#include <string>

#include "game/flow/LevelData.h"

namespace engine {
class Log;
}

// Reads the level list (a JSON file naming the level files in play order) and every
// level file in it. A level that cannot be read keeps its place in the list without
// a template, so the saved level indices still mean the same levels; the provider
// skips it. The list must name at least one level.
class LevelLibrary {
 public:
  // The list file, relative to the content root.
  static constexpr const char* ListFile = "levels/levels.json";

  struct Result {
    ReorderableLevelData levels;
    // Readable levels and levels refused (each refused one was reported once).
    int readable = 0;
    int refused = 0;
  };

  // Reads `listFile` and its levels under `contentRoot`.
  static Result Load(const std::filesystem::path& contentRoot, engine::Log& log,
                     const std::string& listFile = ListFile);
  // Parses a list file's text into level file names; false with one message logged.
  static bool ParseList(const std::string& text, const std::string& listFile, std::vector<std::string>& files,
                        engine::Log& log);
  // The built-in road, for when the list holds no readable level.
  static LevelData Fallback();
};
