// A whole race frame drawn at 540 x 960 on the headless context (Mesa's software
// rasterizer) with the developer panel closed (0) and open (1): the panel's levels,
// timings and the live row of each of the four racers, drawn over the HUD. Reports
// the median and 99th percentile frame time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/debugui/DebugUi.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/scene/Scene.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/scene/RaceScene.h"
#include "support/DrawnBenchRace.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_RaceFrameWithPanel(benchmark::State& state) {
  RaceScene::Options options;
  options.fixedLevelIndex = 0;
  DrawnBenchRace race(options);
  if (!race.context) {
    state.SkipWithError(race.error.c_str());
    return;
  }
  engine::Scene& scene = race.scene;
  scene.CreateObject("Developer Panel").AddComponent<DeveloperPanel>();
  scene.GetSystem<engine::DebugUi>().SetOpen(state.range(0) != 0);
  scene.Start();
  // Into the race, with the panel's font atlas and buffers made.
  race.Run(300);
  std::vector<double> milliseconds;
  milliseconds.reserve(4096);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Step(kFrame);
    race.context->Present();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const auto at = [&milliseconds](double q) {
    return milliseconds[std::min(milliseconds.size() - 1, static_cast<std::size_t>(q * milliseconds.size()))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["panel_open"] = scene.GetSystem<engine::DebugUi>().IsOpen() ? 1 : 0;
}
BENCHMARK(BM_RaceFrameWithPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
