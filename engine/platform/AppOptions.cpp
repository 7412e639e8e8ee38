#include "engine/platform/AppOptions.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

bool ReadInt(const char* text, int minimum, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (!text[0] || *end || parsed < minimum || parsed > 1000000000L) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto need = [&](int count) {
      if (i + count < argc) return true;
      error = std::string(arg) + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
      return false;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--simulate") {
      options.simulate = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      if (!need(1)) return false;
      if (!ReadInt(argv[++i], 1, options.frames)) {
        error = "--frames needs a whole number of at least 1, not \"" + std::string(argv[i]) + "\"";
        return false;
      }
    } else if (arg == "--screenshot") {
      if (!need(1)) return false;
      options.screenshot = argv[++i];
    } else if (arg == "--screenshot-every") {
      if (!need(2)) return false;
      if (!ReadInt(argv[++i], 1, options.screenshotEvery)) {
        error = "--screenshot-every needs a whole number of at least 1, not \"" + std::string(argv[i]) + "\"";
        return false;
      }
      options.screenshotDir = argv[++i];
    } else if (arg == "--size") {
      if (!need(2)) return false;
      if (!ReadInt(argv[i + 1], 16, options.width) || !ReadInt(argv[i + 2], 16, options.height) ||
          options.width > 8192 || options.height > 8192) {
        error = "--size needs a width and a height of 16 to 8192 pixels";
        return false;
      }
      i += 2;
    } else if (arg == "--preferences") {
      if (!need(1)) return false;
      options.preferencesPath = argv[++i];
    } else if (arg == "--seed") {
      if (!need(1)) return false;
      int seed = 0;
      if (!ReadInt(argv[++i], 0, seed)) {
        error = "--seed needs a whole number of at least 0, not \"" + std::string(argv[i]) + "\"";
        return false;
      }
      options.seed = seed;
    } else {
      options.extra.emplace_back(arg);
    }
  }
  return true;
}

std::string AppOptions::Usage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "  --headless                 run off-screen (also when there is no display)\n"
         "  --simulate                 no window and no GPU: simulate only, as fast as possible\n"
         "  --frames N                 run N frames (headless default 600)\n"
         "  --screenshot PATH          save the last frame as a PNG\n"
         "  --screenshot-every N DIR   save every Nth frame into DIR\n"
         "  --size W H                 window or off-screen size in pixels (default 540 960)\n"
         "  --preferences PATH         preferences file (default: the user's config folder)\n"
         "  --seed N                   seed of the shared random generator\n"
         "  --help                     show this text\n";
}

}  // namespace engine
