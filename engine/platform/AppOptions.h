#pragma once

#include <string>
#include <vector>

namespace engine {

// How the executable was asked to run, from its command line.
struct AppOptions {
  // Run off-screen even when a display exists.
  bool headless = false;
  // Simulate only: no window, no GL; render textures and read-backs on the CPU.
  bool simulate = false;
  // Frames to run; headless default 600 (10 s at 60 frames per second), in a window until closed.
  int frames = -1;
  // Write the last frame here (PNG) at the end of the run.
  std::string screenshot;
  // Write every Nth frame as DIR/frame_000120.png (0: never).
  int screenshotEvery = 0;
  std::string screenshotDir;
  // Window or off-screen size in pixels, portrait 9:16 by default.
  int width = 540;
  int height = 960;
  // Preferences file; empty means the user's config folder (Preferences::DefaultPath).
  std::string preferencesPath;
  // Seed of the scene's shared random generator; -1 keeps the engine's default.
  long long seed = -1;
  bool help = false;
  // Arguments the engine does not know, in order, for the game to read.
  std::vector<std::string> extra;

  // Parses argv; false with `error` set for a malformed known option.
  static bool Parse(int argc, const char* const* argv, AppOptions& options, std::string& error);
  // The option summary printed by --help.
  static std::string Usage(const std::string& program);
};

}  // namespace engine
