#include "engine/platform/web/BrowserLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/web/BrowserVibrationHaptics.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {

BrowserLoop::BrowserLoop(const AppOptions& options) : _options(options), _storage(App::PreferencesPath(options)) {}

BrowserLoop::~BrowserLoop() {
  if (_scene) _scene->Quit();
  _scene.reset();
  _cpuScope.reset();
  _cpuDevice.reset();
  _window.reset();
  SDL_Quit();
}

int BrowserLoop::Start(const AppOptions& options, const App::SceneBuilder& build, const std::string& title,
                       const App::FrameTimes& frameTimes) {
  // emscripten's emulated process starts with a umask of 0777, which leaves files
  // given "the permissions of a plain new file" unreadable; use the usual one.
  ::umask(022);
  // Touch stays touch (the finger is the pointer); keys only while the canvas has focus.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return 2;
  }
  std::unique_ptr<BrowserLoop> loop(new BrowserLoop(options));
  loop->_frameTimes = frameTimes;
  std::string error;
  loop->_window = SdlWindow::Create(title, options.width, options.height, error);
  if (!loop->_window) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 2;
  }
  // Before the scene reads its preferences: the stored level and haptics switch.
  loop->_storage.Restore();
  loop->_scene = std::make_unique<Scene>();
  Scene& scene = *loop->_scene;
  loop->SyncSizes();
  App::PrepareScene(options, scene);
  scene.GetSystem<Haptics>().SetBackend(std::make_unique<BrowserVibrationHaptics>());
  if (options.simulate) {
    loop->_cpuDevice = std::make_unique<CpuGraphicsDevice>();
    loop->_cpuScope = std::make_unique<CpuGraphicsDevice::CurrentScope>(*loop->_cpuDevice);
  } else {
    scene.GetSystem<ForwardRenderer>();
  }
  // Browsers start sound only after a tap on the page; until then it plays silently.
  scene.GetSystem<AudioSystem>().OpenDevice();
  if (build) build(scene);
  scene.Start();
  loop->_lastMilliseconds = emscripten_get_now();
  // The browser owns the loop from here; Frame deletes it when the run ends. Passing
  // true never comes back here, as a desktop loop would not until the window closes.
  emscripten_set_main_loop_arg(&BrowserLoop::Frame, loop.release(), 0, true);
  return 0;
}

void BrowserLoop::Frame(void* loop) {
  auto* self = static_cast<BrowserLoop*>(loop);
  if (self->Step()) return;
  emscripten_cancel_main_loop();
  const std::unique_ptr<BrowserLoop> finished(self);
  BrowserPage::SetStatus("finished", 1.0);
}

bool BrowserLoop::Step() {
  Scene& scene = *_scene;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSizes();
    _input.Handle(event, scene.GetInput());
  }
  _input.UpdateAxes(scene.GetInput());
  const double now = emscripten_get_now();
  const float elapsed = static_cast<float>((now - _lastMilliseconds) / 1000.0);
  _lastMilliseconds = now;
  const auto budgetSpent = [&] { return _options.frames > 0 && scene.GetTime().frameCount >= _options.frames; };
  const auto next = [&] { return _frameTimes ? _frameTimes() : 1.0f / 60.0f; };
  if (_options.simulate) {
    // Nothing to show: as many frames as fit in most of one animation frame.
    do {
      scene.Step(next());
    } while (emscripten_get_now() - now < 12.0 && !budgetSpent() && !scene.IsQuitting());
  } else {
    scene.Step(_frameTimes || _options.headless ? next() : elapsed);
  }
  _storage.Persist();
  BrowserPage::SetStatus("frame", scene.GetTime().frameCount);
  return !budgetSpent() && !scene.IsQuitting();
}

void BrowserLoop::SyncSizes() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  _window->GetSize(ww, wh);
  _window->GetDrawableSize(dw, dh);
  _input.SetSizes(ww, wh, dw, dh);
  _scene->GetScreen() = {std::max(dw, 1), std::max(dh, 1)};
  _window->UpdateDefaultFramebuffer();
}

}  // namespace engine
