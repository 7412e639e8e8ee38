#pragma once

#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/render/CpuGraphicsDevice.h"

namespace engine {

class Scene;
class SdlWindow;

// The frame loop of the browser build. The page calls it once per animation frame
// (emscripten_set_main_loop), so nothing here waits: a frame steps the scene by the
// real time since the last one (a fixed 1/60 s with --headless, for runs that must
// repeat exactly; a replay's recorded times when given) and returns to the browser, which shows the canvas. Touch comes
// in through SDL as fingers, the preferences file is kept in the page's storage
// and haptics vibrate. With --simulate nothing is drawn: the CPU graphics device
// stands in and each animation frame steps as many fixed 1/60 s frames as fit in
// 12 ms (for figures and comparisons with the desktop build). Its progress is
// published as window.penguinStatus.frame.
class BrowserLoop {
 public:
  // Opens the canvas's WebGL 2 context, builds and starts the scene and hands the
  // frames to the browser. Does not return to its caller once the frames run (the
  // scene lives as long as the page); returns 2 when no WebGL 2 context can be made.
  // Given frame times (a replay's), each animation frame steps the next of them.
  static int Start(const AppOptions& options, const App::SceneBuilder& build, const std::string& title,
                   const App::FrameTimes& frameTimes = {});
  ~BrowserLoop();
  BrowserLoop(const BrowserLoop&) = delete;
  BrowserLoop& operator=(const BrowserLoop&) = delete;

 private:
  explicit BrowserLoop(const AppOptions& options);
  // The browser's per-frame call; `loop` is the BrowserLoop it owns until the run ends.
  static void Frame(void* loop);
  // One frame; false once the run is over (frame budget spent or the scene quit).
  bool Step();
  void SyncSizes();

  AppOptions _options;
  App::FrameTimes _frameTimes;
  BrowserStorage _storage;
  // Simulating: the device and its scope, current for the whole run.
  std::unique_ptr<CpuGraphicsDevice> _cpuDevice;
  std::unique_ptr<CpuGraphicsDevice::CurrentScope> _cpuScope;
  std::unique_ptr<SdlWindow> _window;
  std::unique_ptr<Scene> _scene;
  SdlInput _input;
  double _lastMilliseconds = 0.0;
};

}  // namespace engine
