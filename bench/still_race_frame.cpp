// One race frame at 540 x 960 drawn again and again on the headless context
// (Mesa's software rasterizer without a GPU), the scene standing still: the first
// level with the player and three bots raced for a number of frames (the argument),
// then only the camera view is drawn, each time to the end. The same pixels every
// time make the minimum and median steady enough to compare two shaders or meshes
// on a busy machine, which the moving race frame is not.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/scene/Scene.h"
#include "game/scene/RaceScene.h"
#include "support/BenchRace.h"
#include "support/DrawnBenchRace.h"

namespace {

void BM_StillRaceFrame540x960(benchmark::State& state) {
  CountBulletAllocations();
  {
    DrawnBenchRace race;
    if (!race.context) {
      state.SkipWithError(race.error.c_str());
      return;
    }
    engine::ForwardRenderer& renderer = race.scene.GetSystem<engine::ForwardRenderer>();
    race.scene.Start();
    race.Run(static_cast<int>(state.range(0)));
    std::vector<double> milliseconds;
    milliseconds.reserve(4096);
    // CPU time of every thread of the process (the rasterizer's included): unlike
    // the wall clock, it leaves out the time other programs hold the cores.
    const auto processCpu = [] {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    };
    const double cpuStart = processCpu();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      renderer.Render();
      race.context->Present();
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpu = processCpu() - cpuStart;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["process_cpu_ms"] = cpu / static_cast<double>(milliseconds.size());
    state.counters["min_ms"] = milliseconds.front();
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  }
}
BENCHMARK(BM_StillRaceFrame540x960)->Arg(300)->Arg(900)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
