#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/AppOptions.h"

namespace engine {

class Scene;

// The executable's frame loop in either mode. In a window: vsync, the scene's
// target frame rate, resizable, SDL input, closing the window quits the scene.
// Headless (asked for, or no display, or SDL cannot open one): an EGL off-screen
// context, fixed 1/60 s frames for the frame budget, screenshots to files. Both
// build the scene with `build` after the renderer exists and before the scene starts.
// Simulating (asked for): no window and no GL context at all, a CPU graphics device
// for render textures and read-backs, no renderer, fixed 1/60 s frames as fast as
// they run. Given frame times (a replay's recorded ones), every mode steps those
// instead: a window waits until each frame's time has passed on the wall clock (the
// recorded pace), headless and simulating step them as fast as they go. In a browser
// page (the WebAssembly build) the page's frames drive the scene (BrowserLoop), one
// given frame time per animation frame.
class App {
 public:
  using SceneBuilder = std::function<void(Scene&)>;
  // The length of the frame about to be stepped, seconds.
  using FrameTimes = std::function<float()>;

  // Runs and returns the process exit code: 0 after a clean run, 2 when no GL
  // context can be made at all, 1 for a failed screenshot.
  static int Run(const AppOptions& options, const SceneBuilder& build, const std::string& title,
                 const FrameTimes& frameTimes = {});

  // True when a window could be shown: a DISPLAY or WAYLAND_DISPLAY is set; always
  // in a browser page.
  static bool HasDisplay();
  // The folder holding the running executable (empty when the system cannot say).
  static std::filesystem::path ExecutableFolder();
  // Gives the scene its content folder, preferences file and random seed, as the
  // options ask (every mode does this before building the scene).
  static void PrepareScene(const AppOptions& options, Scene& scene);
  // The preferences file the options name, else the user's default one.
  static std::filesystem::path PreferencesPath(const AppOptions& options);

 private:
  static int RunWindow(const AppOptions& options, const SceneBuilder& build, const std::string& title,
                       const FrameTimes& frameTimes, bool& fallBack);
  static int RunHeadless(const AppOptions& options, const SceneBuilder& build, const FrameTimes& frameTimes);
  static int RunSimulation(const AppOptions& options, const SceneBuilder& build, const FrameTimes& frameTimes);
};

}  // namespace engine
