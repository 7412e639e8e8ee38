#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

namespace {

// A component with every per-frame hook present and nothing inside them, so the
// benchmark measures the loop itself.
class Idle : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
  void LateUpdate() override { benchmark::DoNotOptimize(this); }
  void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

constexpr int kComponents = 1000;
// One physics step per frame on average (0.02 s steps, 60 frames a second).
constexpr float kFrame = 1.0f / 60.0f;

void BuildIdleScene(engine::Scene& scene) {
  scene.GetLog().SetEcho(false);
  for (int i = 0; i < kComponents; ++i) scene.CreateObject("Idle").AddComponent<Idle>();
  scene.Start();
  // Warm up: before-first-frame steps, and any capacity the loop grows once.
  scene.StepFrames(10, kFrame);
}

// Cost of one frame of a scene of 1,000 components that do nothing.
void BM_FrameOfIdleComponents(benchmark::State& state) {
  engine::Scene scene;
  BuildIdleScene(scene);
  for (auto _ : state) scene.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameOfIdleComponents);

// A component with no steps of its own (as most of a race's are: meshes, colliders,
// UI elements); the loop stops visiting it after the first frame.
class Stepless : public engine::Component {};

// A frame of 1,000 components of which one in ten has steps: the loop's cost follows
// the components with steps, not all of them.
void BM_FrameOfMostlySteplessComponents(benchmark::State& state) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  for (int i = 0; i < kComponents; ++i) {
    engine::SceneObject& object = scene.CreateObject("Object");
    if (i % 10 == 0)
      object.AddComponent<Idle>();
    else
      object.AddComponent<Stepless>();
  }
  scene.Start();
  scene.StepFrames(10, kFrame);
  for (auto _ : state) scene.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameOfMostlySteplessComponents);

// Heap allocations of a steady frame of the same scene; the figure to reach is 0.
void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
  engine::Scene scene;
  BuildIdleScene(scene);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    AllocationCounter::Scope scope;
    scene.Step(kFrame);
    allocations += scope.Allocations();
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AllocationsPerSteadyFrame);

// A component whose only work is a routine that waits one frame at a time.
class Waiter : public engine::Component {
 public:
  void Start() override { StartRoutine(EveryFrame()); }
  engine::Routine EveryFrame() {
    for (;;) co_await engine::WaitFrames();
  }
};

// Cost and heap allocations of a frame in which 1,000 routines resume; the allocation figure to reach is 0.
void BM_FrameOfWaitingRoutines(benchmark::State& state) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  for (int i = 0; i < kComponents; ++i) scene.CreateObject("Waiter").AddComponent<Waiter>();
  scene.Start();
  scene.StepFrames(10, kFrame);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    AllocationCounter::Scope scope;
    scene.Step(kFrame);
    allocations += scope.Allocations();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOfWaitingRoutines);

}  // namespace

BENCHMARK_MAIN();
