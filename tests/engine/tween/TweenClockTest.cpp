/*
 * Checks which clock moves a tween: scaled frame time, unscaled frame time, physics steps or a
 * manual call. The tests change the scene's time scale or the frame length, then compare how far
 * the tweens got. HopTimer makes its call from inside a physics step, so the result can be given
 * as a step number.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using testing_tween::TweenTest;

// Counts physics steps and starts a physics-clock delayed call of 0.2 s on the first one.
class HopTimer : public Component {
 public:
  int steps = 0;
  int firedOnStep = 0;
  void FixedUpdate() override {
    if (++steps != 1) return;
    // The target ties the call to this component, so the lambda's use of this ends when the
    // component is destroyed.
    GetScene()
        .GetSystem<TweenSystem>()
        .DelayedCall(0.2f, [this] { firedOnStep = steps; })
        .SetUpdate(UpdateType::Fixed, true)
        .SetTarget(*this);
  }
};

TEST_F(TweenTest, TimeScale_StopsScaledTweensButNotIndependentOnesOrDelayedCalls) {
  float independent = 0.0f;
  int calls = 0;
  ValueTween(1.0f, 1.0f);
  tweens.To<float>([&] { return independent; }, [&](float v) { independent = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  // Needs no SetUpdate: a delayed call ignores the time scale by default.
  tweens.DelayedCall(1.0f, [&] { ++calls; });
  scene.GetTimeSettings().timeScale = 0.0f;
  Frames(5);
  EXPECT_EQ(value, 0.0f);
  EXPECT_NEAR(independent, 0.5f, 1e-4f);
  scene.GetTimeSettings().timeScale = 4.0f;
  Frames(4);
  // Nine frames are 0.9 s of unscaled time. Had the scale of 4 applied, the call would have run
  // within three frames.
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(value, 1.0f);
}

class FixedClockTest : public TweenTest, public ::testing::WithParamInterface<float> {};

TEST_P(FixedClockTest, FixedClock_ADelayedCallCountsPhysicsStepsNotFrames) {
  HopTimer& timer = scene.CreateObject().AddComponent<HopTimer>();
  const float frame = GetParam();
  // At 0.1 s per frame this is 5 + 2 = 7 frames, well past the due time. One such frame holds five
  // steps, so step 11 falls in the third frame and the call must come due between steps, not
  // between frames.
  Frames(static_cast<int>(0.5f / frame) + 2, frame);
  // Made in step 1, it runs in step 11: ten 0.02 s steps later, whatever the frame rate.
  EXPECT_EQ(timer.firedOnStep, 11);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, FixedClockTest, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.1f));

TEST_F(TweenTest, FixedClock_DoesNotAdvanceWithoutPhysicsSteps) {
  int calls = 0;
  tweens.DelayedCall(0.1f, [&] { ++calls; }).SetUpdate(UpdateType::Fixed, true);
  // Scale 0 stops the physics steps, so even a call that ignores the scale has no clock to count.
  scene.GetTimeSettings().timeScale = 0.0f;
  Frames(10);
  EXPECT_EQ(calls, 0);
  scene.GetTimeSettings().timeScale = 1.0f;
  // One 0.1 s frame holds five 0.02 s steps, just enough for the 0.1 s call.
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, Manual_AdvancesOnlyWhenSteppedByHand) {
  float unscaled = 0.0f;
  ValueTween(10.0f, 1.0f).SetUpdate(UpdateType::Manual);
  tweens.To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Manual, true);
  Frames(10);
  EXPECT_EQ(value, 0.0f);
  // The first argument is scaled time and the second unscaled: 0.5 of the way to 10 is 5, 0.25 of
  // it is 2.5.
  tweens.ManualUpdate(0.5f, 0.25f);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  EXPECT_NEAR(unscaled, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
