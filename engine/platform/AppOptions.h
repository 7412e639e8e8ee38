#pragma once

#include <string>

namespace engine {

class CommandLine;

// How the executable was asked to run: the engine's part of its command line.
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
  // The content folder the scene's loaders read from; the app chooses it (empty: the
  // engine's default, "content" in the working directory).
  std::string contentRoot;
  bool help = false;

  // Adds the engine's options to `commandLine`, writing into this object; the game
  // adds its own next to them.
  void AddTo(CommandLine& commandLine);
  // Parses argv with the engine's options only; false with `error` set for an unknown
  // option or a malformed value.
  static bool Parse(int argc, const char* const* argv, AppOptions& options, std::string& error);
};

}  // namespace engine
