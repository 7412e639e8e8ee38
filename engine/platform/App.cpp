#include "engine/platform/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlRumbleHaptics.h"
#include "engine/platform/SdlWindow.h"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/BrowserLoop.h"
#endif
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

bool SaveEvery(const AppOptions& options, Scene& scene) {
  const int frame = scene.GetTime().frameCount;
  if (options.screenshotEvery <= 0 || frame % options.screenshotEvery != 0) return true;
  char name[32];
  std::snprintf(name, sizeof(name), "frame_%06d.png", frame);
  return Screenshot::SavePng((std::filesystem::path(options.screenshotDir) / name).string(), scene.GetLog());
}

}  // namespace

void App::PrepareScene(const AppOptions& options, Scene& scene) {
  if (!options.contentRoot.empty()) scene.SetContent(ContentRoot(options.contentRoot));
  scene.SetPreferences(std::make_unique<Preferences>(PreferencesPath(options), &scene.GetLog()));
  if (options.seed >= 0) scene.GetRandom().SetSeed(static_cast<std::uint32_t>(options.seed));
}

std::filesystem::path App::PreferencesPath(const AppOptions& options) {
  return options.preferencesPath.empty() ? Preferences::DefaultPath() : std::filesystem::path(options.preferencesPath);
}

bool App::HasDisplay() {
#if defined(__EMSCRIPTEN__)
  // A page always has its canvas.
  return true;
#endif
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::filesystem::path App::ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

int App::Run(const AppOptions& options, const SceneBuilder& build, const std::string& title,
             const FrameTimes& frameTimes) {
#if defined(__EMSCRIPTEN__)
  // In a page the browser drives the frames: one per animation frame, stepping the
  // given frame times when there are some.
  return BrowserLoop::Start(options, build, title, frameTimes);
#endif
  if (options.simulate) return RunSimulation(options, build, frameTimes);
  if (!options.headless && HasDisplay()) {
    bool fallBack = false;
    const int code = RunWindow(options, build, title, frameTimes, fallBack);
    if (!fallBack) return code;
    std::fprintf(stderr, "No window could be opened; running headless instead.\n");
  }
  return RunHeadless(options, build, frameTimes);
}

int App::RunHeadless(const AppOptions& options, const SceneBuilder& build, const FrameTimes& frameTimes) {
  std::string error;
  // Declared before the scene so the scene (and its GPU objects) goes first.
  std::unique_ptr<HeadlessContext> context = HeadlessContext::Create(options.width, options.height, error, true);
  if (!context) {
    std::fprintf(stderr, "error: no GL context: %s (no display and no usable EGL)\n", error.c_str());
    return 2;
  }
  const int frames = options.frames > 0 ? options.frames : 600;
  int code = 0;
  {
    Scene scene;
    scene.GetScreen() = {options.width, options.height};
    PrepareScene(options, scene);
    scene.GetSystem<ForwardRenderer>();
    if (build) build(scene);
    scene.Start();
    for (int i = 0; i < frames && !scene.IsQuitting(); ++i) {
      scene.Step(frameTimes ? frameTimes() : 1.0f / 60.0f);
      context->Present();
      if (!SaveEvery(options, scene)) code = 1;
    }
    if (!options.screenshot.empty() && !Screenshot::SavePng(options.screenshot, scene.GetLog())) code = 1;
    std::printf("Headless run on %s: %d frames of %s at %d x %d%s%s\n", context->GetRendererName().c_str(),
                scene.GetTime().frameCount, frameTimes ? "their given times" : "1/60 s", options.width, options.height,
                options.screenshot.empty() ? "" : ", screenshot ", options.screenshot.c_str());
    scene.Quit();
  }
  return code;
}

int App::RunSimulation(const AppOptions& options, const SceneBuilder& build, const FrameTimes& frameTimes) {
  if (!options.screenshot.empty() || options.screenshotEvery > 0)
    std::fprintf(stderr, "warning: a simulation draws no frames; no screenshots are saved\n");
  CpuGraphicsDevice device;
  const CpuGraphicsDevice::CurrentScope current(device);
  const int frames = options.frames > 0 ? options.frames : 600;
  {
    Scene scene;
    scene.GetScreen() = {options.width, options.height};
    PrepareScene(options, scene);
    // Nobody listens: voices move on without being mixed.
    scene.GetSystem<AudioSystem>().SetNullOutputMixing(false);
    // Nobody looks either: what only feeds the picture (and the developer panel's
    // frame timings) is not worked out.
    scene.SetDrawn(false);
    scene.GetFrameTimings().SetEnabled(false);
    if (build) build(scene);
    scene.Start();
    // The frames alone, from the first to the last (process start, content and the
    // first level's loading left out; the loads between races are inside), so a run
    // can be set against a game that times its race loop the same way.
    const auto firstFrame = std::chrono::steady_clock::now();
    for (int i = 0; i < frames && !scene.IsQuitting(); ++i) scene.Step(frameTimes ? frameTimes() : 1.0f / 60.0f);
    const double stepping = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstFrame).count();
    std::printf("Simulated run: %d frames of %s, no GPU\n", scene.GetTime().frameCount,
                frameTimes ? "their given times" : "1/60 s");
    std::printf("Simulated frames alone: %d frames in %.4f s of stepping\n", scene.GetTime().frameCount, stepping);
    scene.Quit();
  }
  return 0;
}

int App::RunWindow(const AppOptions& options, const SceneBuilder& build, const std::string& title,
                   const FrameTimes& frameTimes, bool& fallBack) {
  // EGL under X11 too, so the renderer meets the same kind of context in both modes.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    fallBack = true;
    return 0;
  }
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::Create(title, options.width, options.height, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    SDL_Quit();
    fallBack = true;
    return 0;
  }
  int code = 0;
  {
    Scene scene;
    SdlInput input;
    auto syncSizes = [&] {
      int ww = 0, wh = 0, dw = 0, dh = 0;
      window->GetSize(ww, wh);
      window->GetDrawableSize(dw, dh);
      input.SetSizes(ww, wh, dw, dh);
      scene.GetScreen() = {std::max(dw, 1), std::max(dh, 1)};
      window->UpdateDefaultFramebuffer();
    };
    syncSizes();
    PrepareScene(options, scene);
    // In a window, haptic patterns rumble an attached game controller.
    scene.GetSystem<Haptics>().SetBackend(std::make_unique<SdlRumbleHaptics>());
    scene.GetSystem<ForwardRenderer>();
    // Sound plays in a window; headless, the null output stands in (a warning when no device opens).
    scene.GetSystem<AudioSystem>().OpenDevice();
    if (build) build(scene);
    scene.Start();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // With given frame times: the wall-clock start and the sum of the times stepped so far.
    const Uint64 paceStart = last;
    double paced = 0.0;
    bool running = true;
    while (running) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncSizes();
        input.Handle(event, scene.GetInput());
      }
      if (!running) break;
      input.UpdateAxes(scene.GetInput());
      Uint64 now = SDL_GetPerformanceCounter();
      if (frameTimes) {
        // Each frame steps its given time once that much has passed since the last one
        // was due; a frame that draws too slowly is caught up on, never skipped.
        const float delta = frameTimes();
        paced += static_cast<double>(delta);
        const double wait = paced - static_cast<double>(now - paceStart) / frequency;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        now = SDL_GetPerformanceCounter();
        scene.Step(delta);
      } else {
        scene.Step(static_cast<float>(static_cast<double>(now - last) / frequency));
      }
      last = now;
      if (!SaveEvery(options, scene)) code = 1;
      const bool lastFrame = options.frames > 0 && scene.GetTime().frameCount >= options.frames;
      // Read before the swap: afterwards the back buffer's contents are undefined.
      if (lastFrame && !options.screenshot.empty() && !Screenshot::SavePng(options.screenshot, scene.GetLog()))
        code = 1;
      window->Swap();
      if (lastFrame || scene.IsQuitting()) break;
      const int target = scene.GetTime().settings.targetFrameRate;
      if (target > 0 && !frameTimes) {
        // Vsync may already hold the pace; sleep only for what is left of the frame.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double left = 1.0 / target - spent;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
      }
    }
    scene.Quit();
  }
  window.reset();
  SDL_Quit();
  return code;
}

}  // namespace engine
