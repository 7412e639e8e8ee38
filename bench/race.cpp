#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLibrary.h"
#include "game/flow/LevelManager.h"
#include "game/scene/RaceResultReporter.h"
#include "game/scene/RaceScene.h"
#include "support/AllocationCounter.h"
#include "support/BenchRace.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Race = BenchRace;

// One frame of a race in full swing (4 penguins, their physics steps, contacts,
// triggers, the HUD's logic; no drawing), and its heap allocations.
void BM_RaceFrame(benchmark::State& state) {
  CountBulletAllocations();
  Race race;
  AllocationCounter::Scope scope;
  std::int64_t frames = 0;
  for (auto _ : state) {
    race.scene.Step(kFrame);
    ++frames;
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(scope.Allocations()) / static_cast<double>(frames));
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// A level load, from the level manager's call to its loading-finished event.
void BM_LevelLoad(benchmark::State& state) {
  Race race(false);
  race.scene.StepFrames(2, kFrame);
  AllocationCounter::Scope scope;
  std::int64_t loads = 0;
  for (auto _ : state) {
    race.built.levelManager->LoadCurrentLevel();
    state.PauseTiming();
    race.scene.FlushDestroyed();
    state.ResumeTiming();
    ++loads;
  }
  state.counters["bytes/load"] = benchmark::Counter(static_cast<double>(scope.AllocatedBytes()) / loads);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

// Whole races at 1/60 s frames, without drawing: race-seconds simulated per wall-second.
void BM_WholeRace(benchmark::State& state) {
  double raceSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    Race race(false);
    const auto begin = std::chrono::steady_clock::now();
    const double start = race.scene.GetTime().time;
    while (race.built.reporter->RacesFinished() < 1 && race.scene.GetTime().time - start < 120.0)
      race.scene.Step(kFrame);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    raceSeconds += race.scene.GetTime().time - start;
  }
  state.counters["race-s/wall-s"] = benchmark::Counter(raceSeconds / wallSeconds);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
