#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/flow/LevelDefinition.h"

namespace engine {
class Log;
}

// Reads level files (JSON; the format is documented in content/levels/README.md).
// Every fault (unreadable file, bad JSON, a wrong type, an unknown field, a number
// that is not finite, too few masks or start positions, a missing or unreadable
// mask PNG) is reported once, naming the file and the field, and the level is refused.
class LevelFileParser {
 public:
  // Fewest start positions a level must have: the player and three bots.
  static constexpr int MinStarts = 4;
  // Most road segments a level may have.
  static constexpr int MaxSegments = 64;

  // Parses `text`; `file` (relative to the content root) names it in messages.
  // Mask files are loaded from `contentRoot`. False with one message logged.
  static bool Parse(std::string_view text, const std::string& file, const std::filesystem::path& contentRoot,
                    LevelDefinition& out, engine::Log& log);
  // Reads and parses the file `file` under `contentRoot`.
  static bool Load(const std::string& file, const std::filesystem::path& contentRoot, LevelDefinition& out,
                   engine::Log& log);
  // True for a plain relative path inside the content root: not absolute, no "..".
  static bool IsSafeContentPath(std::string_view path);
};
