#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <new>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/penguin/PenguinFactory.h"
#include "game/scene/TestRoadScene.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kStep = 0.02f;

// Bullet allocates through its own hook; route it through operator new so the counter sees it.
void CountBulletAllocations() {
  btAlignedAllocSetCustom([](std::size_t size) { return ::operator new(size); },
                          [](void* memory) { ::operator delete(memory); });
}

// The test road with its penguin held down and sliding, after a warm-up.
struct SlidingPenguin {
  SlidingPenguin() {
    scene.GetLog().SetEcho(false);
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
    built = TestRoadScene::Build(scene);
    scene.GetTimeSettings().fixedDeltaTime = kStep;
    scene.Start();
    const engine::Screen& screen = scene.GetScreen();
    scene.GetInput().PushPointerDown(engine::vec2(screen.width * 0.5f, screen.height * 0.5f));
    for (int i = 0; i < 150; ++i) scene.Step(kStep);
  }

  // One physics step of the penguin alone: its four physics-step components, the
  // physics-clock tweens, then the world advancing and reporting contacts.
  void PenguinStep() {
    scene.RunAsPhysicsStep([this] {
      for (PenguinFactory::StepPart part : PenguinFactory::StepOrder)
        PenguinFactory::StepComponent(built.penguin, part)->FixedUpdate();
      tweens.AfterPhysicsCallbacks(kStep);
      world.AdvancePhysics(kStep);
      world.DeliverPhysicsEvents();
    });
  }

  engine::Scene scene;
  TestRoadScene::Built built;
  engine::PhysicsWorld& world = scene.GetSystem<engine::PhysicsWorld>();
  engine::TweenSystem& tweens = scene.GetSystem<engine::TweenSystem>();
};

void BM_PenguinPhysicsStep(benchmark::State& state) {
  CountBulletAllocations();
  SlidingPenguin road;
  for (int i = 0; i < 50; ++i) road.PenguinStep();
  AllocationCounter::Scope allocations;
  for (auto _ : state) road.PenguinStep();
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
  state.counters["sliding"] = road.built.penguin.jumper->State() == Jumper::JumperState::Sliding ? 1 : 0;
}
BENCHMARK(BM_PenguinPhysicsStep);

// A whole frame of the test road (input, one physics step, animator, tweens, camera), no renderer.
void BM_TestRoadFrame(benchmark::State& state) {
  CountBulletAllocations();
  SlidingPenguin road;
  AllocationCounter::Scope allocations;
  for (auto _ : state) road.scene.Step(kStep);
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TestRoadFrame);

}  // namespace

BENCHMARK_MAIN();
