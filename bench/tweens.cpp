#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// A scene with 1,000 running tweens: value tweens, transform moves, rotations and
// sequences, all looping forever so they stay running.
struct TweenScene {
  engine::Scene scene;
  std::vector<float> values = std::vector<float>(kTweens, 0.0f);

  TweenScene() {
    scene.GetLog().SetEcho(false);
    scene.Start();
    auto& tweens = scene.GetSystem<engine::TweenSystem>();
    for (int i = 0; i < kTweens; ++i) {
      float* value = &values[i];
      switch (i % 4) {
        case 0:
          tweens.To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f + i * 0.001f)
              .SetLoops(-1, engine::LoopType::Yoyo);
          break;
        case 1:
          engine::DOLocalMove(scene.CreateObject().GetTransform(), engine::vec3(1.0f, 2.0f, 3.0f), 0.7f)
              .SetEase(engine::Ease::InOutCubic)
              .SetLoops(-1, engine::LoopType::Yoyo);
          break;
        case 2:
          engine::DOLocalRotate(scene.CreateObject().GetTransform(), engine::vec3(0.0f, 360.0f, 0.0f), 0.9f,
                                engine::RotateMode::FastBeyond360)
              .SetLoops(-1);
          break;
        default: {
          engine::Transform& t = scene.CreateObject().GetTransform();
          engine::Sequence sequence = tweens.CreateSequence();
          sequence.Append(engine::DOScale(t, 2.0f, 0.3f))
              .AppendCallback([value] { *value += 1.0f; })
              .Append(engine::DOScale(t, 1.0f, 0.3f))
              .SetLoops(-1);
          break;
        }
      }
    }
    // Warm up: every tween starts (reads its start value) and the pool settles.
    scene.StepFrames(10, kFrame);
  }
};

// Cost of one frame of a scene whose only work is 1,000 running tweens.
void BM_FrameOf1000Tweens(benchmark::State& state) {
  TweenScene s;
  for (auto _ : state) s.scene.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameOf1000Tweens);

// Heap allocations of a steady frame of the same scene; the figure to reach is 0.
void BM_AllocationsPerFrameOf1000Tweens(benchmark::State& state) {
  TweenScene s;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    AllocationCounter::Scope scope;
    s.scene.Step(kFrame);
    allocations += scope.Allocations();
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AllocationsPerFrameOf1000Tweens);

// Making and killing a tween and a delayed call every frame beside 1,000 running
// ones: pooled slots are reused, so this allocates nothing once warm.
void BM_AllocationsPerFrameCreatingAndKillingTweens(benchmark::State& state) {
  TweenScene s;
  auto& tweens = s.scene.GetSystem<engine::TweenSystem>();
  float value = 0.0f;
  std::uint64_t allocations = 0;
  auto churn = [&] {
    tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.05f);
    engine::Tween call = tweens.DelayedCall(1.0f, [&value] { value = 0.0f; });
    s.scene.Step(kFrame);
    call.Kill();
  };
  for (int i = 0; i < 20; ++i) churn();
  for (auto _ : state) {
    AllocationCounter::Scope scope;
    churn();
    allocations += scope.Allocations();
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AllocationsPerFrameCreatingAndKillingTweens);

}  // namespace

BENCHMARK_MAIN();
