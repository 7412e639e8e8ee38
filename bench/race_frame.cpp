// A whole race frame drawn at 540 x 960 on the headless context (Mesa's software
// rasterizer without a GPU): the first level with the player and three bots, their
// trails and snow spray, the race camera with its effects, and the HUD. The
// automatic player races. Reports the median and 99th percentile frame time, the
// frames per second they stand for, heap allocations and GL draw calls per steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/scene/Scene.h"
#include "game/hud/RaceHud.h"
#include "game/scene/RaceScene.h"
#include "support/AllocationCounter.h"
#include "support/BenchRace.h"
#include "support/DrawnBenchRace.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_RaceFrame540x960(benchmark::State& state) {
  CountBulletAllocations();
  {
    DrawnBenchRace race;
    if (!race.context) {
      state.SkipWithError(race.error.c_str());
      return;
    }
    engine::Scene& scene = race.scene;
    scene.Start();
    // Into the race: the start, the camera's swing, everyone sliding with trails.
    race.Run(300);
    std::vector<double> milliseconds;
    milliseconds.reserve(4096);
    std::uint64_t allocations = 0;
    std::uint64_t drawCalls = 0;
    const engine::ForwardRenderer& renderer = scene.GetSystem<engine::ForwardRenderer>();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      AllocationCounter::Scope scope;
      scene.Step(kFrame);
      race.context->Present();
      allocations += scope.Allocations();
      drawCalls += static_cast<std::uint64_t>(renderer.GetDrawCallCount());
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&milliseconds](double q) {
      return milliseconds[std::min(milliseconds.size() - 1, static_cast<std::size_t>(q * milliseconds.size()))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["median_fps"] = 1000.0 / at(0.5);
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["draw_calls/frame"] =
        benchmark::Counter(static_cast<double>(drawCalls), benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_RaceFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The race HUD's own share of a frame, without GL: whole scene frames of the HUD
// alone with the bars sliding (bots every 8th frame), the leader check, the radar
// shown and turning, and the overlay's triangles built.
void BM_RaceHudFrame(benchmark::State& state) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  scene.GetScreen() = {540, 960};
  engine::OverlayRenderer& overlay = scene.GetSystem<engine::OverlayRenderer>();
  engine::SceneObject& cameraObject = scene.CreateObject("Camera");
  cameraObject.AddComponent<engine::Camera>();
  engine::SceneObject& player = scene.CreateObject("Player");
  player.GetTransform().SetPosition(engine::vec3(0.0f, 0.0f, 10.0f));
  engine::SceneObject& target = scene.CreateObject("Target");
  RaceHud::Built hud = RaceHud::Build(scene);
  hud.radar->SetPlayer(player);
  hud.radar->SetTarget(target);
  scene.Start();
  hud.ui->HideTutorial();
  int frame = 0;
  auto step = [&] {
    ++frame;
    const float t = static_cast<float>(frame % 600) / 600.0f;
    target.GetTransform().SetPosition(
        engine::vec3(40.0f * std::cos(t * 6.28f), 0.0f, 10.0f + 40.0f * std::sin(t * 6.28f)));
    hud.ui->SetLevelProgress(t);
    if (frame % 8 == 0)
      for (int bot = 0; bot < 3; ++bot) hud.botBars->SetProgress(bot, t * (0.8f + 0.1f * bot), true);
    scene.Step(kFrame);
    benchmark::DoNotOptimize(overlay.GetQueuedTriangleCount());
    overlay.Flush();
  };
  for (int i = 0; i < 120; ++i) step();  // font atlases, tween pool and buffers warmed up
  AllocationCounter::Scope allocations;
  for (auto _ : state) step();
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
  state.counters["radar_shown"] = hud.radar->IsShown() ? 1 : 0;
}
BENCHMARK(BM_RaceHudFrame);

}  // namespace

BENCHMARK_MAIN();
