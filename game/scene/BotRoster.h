#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Log;
}

// The bots of a race, from content/bots/bots.json: the pool of names and, per bot,
// its slide sensitivity and colour. A bad file is reported once (file and field) and
// the built-in roster is used.
struct BotRoster {
  struct Bot {
    float slideSensitivity = 0.08f;
    engine::vec4 color{0.8f, 0.3f, 0.3f, 1.0f};
  };
  std::vector<std::string> names;
  std::vector<Bot> bots;

  static BotRoster Defaults();
  static BotRoster Parse(const std::string& text, const std::string& file, engine::Log& log);
  static BotRoster Load(const std::filesystem::path& contentRoot, engine::Log& log);
};
