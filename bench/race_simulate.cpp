// The race in simulation (what --simulate runs): the game scene with the automatic
// player and three bots on the CPU graphics device, so strokes paint the masks and
// the on-ice read-backs answer; nothing is drawn.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "game/scene/RaceResultReporter.h"
#include "game/scene/RaceScene.h"
#include "support/AllocationCounter.h"
#include "support/BenchRace.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A race with the CPU device current for its whole life (made before the scene).
struct SimulatedRace {
  explicit SimulatedRace(bool warm = true) : race(warm) {}
  engine::CpuGraphicsDevice device;
  engine::CpuGraphicsDevice::CurrentScope current{device};
  BenchRace race;
  engine::Scene& scene = race.scene;
  RaceScene::Built& built = race.built;
};

// One frame of a race in full swing, painting and reading ice back; its heap
// allocations and the strokes it painted.
void BM_SimulatedRaceFrame(benchmark::State& state) {
  CountBulletAllocations();
  SimulatedRace race;
  const int drawsBefore = race.device.GetProgramDrawCount();
  AllocationCounter::Scope scope;
  std::int64_t frames = 0;
  for (auto _ : state) {
    race.scene.Step(kFrame);
    ++frames;
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(scope.Allocations()) / static_cast<double>(frames));
  state.counters["strokes/frame"] = benchmark::Counter(
      static_cast<double>(race.device.GetProgramDrawCount() - drawsBefore) / static_cast<double>(frames));
}
BENCHMARK(BM_SimulatedRaceFrame)->Unit(benchmark::kMicrosecond);

// Whole races at 1/60 s frames: race-seconds simulated per wall-second.
void BM_SimulatedWholeRace(benchmark::State& state) {
  double raceSeconds = 0.0;
  double wallSeconds = 0.0;
  int strokes = 0;
  for (auto _ : state) {
    SimulatedRace race(false);
    const auto begin = std::chrono::steady_clock::now();
    const double start = race.scene.GetTime().time;
    while (race.built.reporter->RacesFinished() < 1 && race.scene.GetTime().time - start < 120.0)
      race.scene.Step(kFrame);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    raceSeconds += race.scene.GetTime().time - start;
    strokes += race.device.GetProgramDrawCount();
  }
  state.counters["race-s/wall-s"] = benchmark::Counter(raceSeconds / wallSeconds);
  state.counters["strokes/race-s"] = benchmark::Counter(strokes / raceSeconds);
}
BENCHMARK(BM_SimulatedWholeRace)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
