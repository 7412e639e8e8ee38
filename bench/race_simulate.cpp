// The race in simulation (what --simulate runs): the game scene with the automatic
// player and three bots on the CPU graphics device, so strokes paint the masks and
// the on-ice read-backs answer; nothing is drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/scene/RaceResultReporter.h"
#include "game/scene/RaceScene.h"
#include "support/AllocationCounter.h"
#include "support/BenchRace.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A race with the CPU device current for its whole life (made before the scene).
struct SimulatedRace {
  explicit SimulatedRace(bool warm = true) : race(warm, true) {}
  engine::CpuGraphicsDevice device;
  engine::CpuGraphicsDevice::CurrentScope current{device};
  BenchRace race;
  engine::Scene& scene = race.scene;
  RaceScene::Built& built = race.built;
};

// One frame of a race in full swing, painting and reading ice back; its heap
// allocations (all frames, level loads between races included, and the frames of
// a running race alone) and the strokes it painted.
void BM_SimulatedRaceFrame(benchmark::State& state) {
  CountBulletAllocations();
  SimulatedRace race;
  const int drawsBefore = race.device.GetProgramDrawCount();
  std::int64_t frames = 0;
  std::int64_t racingFrames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t racingAllocations = 0;
  for (auto _ : state) {
    const bool racing = race.built.gameManager->IsGameStarted();
    const std::uint64_t before = AllocationCounter::Count();
    race.scene.Step(kFrame);
    const std::uint64_t made = AllocationCounter::Count() - before;
    ++frames;
    allocations += made;
    if (racing && race.built.gameManager->IsGameStarted()) {
      ++racingFrames;
      racingAllocations += made;
    }
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["racing_allocations/frame"] = benchmark::Counter(
      static_cast<double>(racingAllocations) / static_cast<double>(std::max<std::int64_t>(racingFrames, 1)));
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
