#include "game/penguin/Jumper.h"

#include <gtest/gtest.h>

#include "PenguinRig.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::vec3;
using State = Jumper::JumperState;

// Road gravity brings a hopping penguin back onto the ground quickly.
PenguinData HopTuning() {
  PenguinData data = PenguinRig::Tuning();
  data.gravity = -30.0f;
  data.forwardAccelerationIce = 0.0f;
  data.forwardAccelerationSnow = 0.0f;
  data.maxForwardVelocityIce = 100.0f;
  data.maxForwardVelocitySnow = 100.0f;
  data.maxDirection = 3.5f;
  return data;
}

class JumperTest : public ::testing::Test {
 protected:
  Jumper& jumper() { return *rig.parts.jumper; }

  // Held and moving at `speed` along the road for one step.
  void HeldAt(float speed) {
    rig.input->Tap(0.0f);
    rig.Body().SetVelocity(vec3(0.0f, 0.0f, speed));
    rig.Steps(1);
  }

  // Hops, lands and slides.
  void ReachSliding() {
    HeldAt(12.0f);
    for (int i = 0; i < 60 && jumper().State() != State::Sliding; ++i) rig.Steps(1);
    ASSERT_EQ(jumper().State(), State::Sliding);
  }

  PenguinRig rig{HopTuning()};
};

struct ThresholdCase {
  float speed;
  bool held;
  State expected;
};

class JumperHopThreshold : public JumperTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(JumperHopThreshold, OnlyAHeldPenguinFasterThanTheThresholdHops) {
  if (GetParam().held) rig.input->Tap(0.0f);
  rig.Body().SetVelocity(vec3(0.0f, 0.0f, GetParam().speed));
  rig.Steps(1);
  EXPECT_EQ(jumper().State(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, JumperHopThreshold,
                         ::testing::Values(ThresholdCase{10.0f, true, State::Walking},
                                           ThresholdCase{10.01f, true, State::Jump},
                                           ThresholdCase{25.0f, false, State::Walking}));

TEST_F(JumperTest, HopLiftsTheBodyWithTheSuspensionOffFor10Steps) {
  HeldAt(12.0f);
  ASSERT_EQ(jumper().State(), State::Jump);
  EXPECT_FALSE(rig.parts.suspension->IsSuspensionActive());
  // The hop's velocity change along the road up (road gravity takes its step's share).
  EXPECT_NEAR(rig.Body().GetVelocity().y, 10.0f - 30.0f * PenguinRig::Step, 1e-3f);
  rig.Steps(9);
  EXPECT_EQ(jumper().State(), State::Jump);
  rig.Steps(1);
  EXPECT_EQ(jumper().State(), State::Jumping);
  EXPECT_TRUE(rig.parts.suspension->IsSuspensionActive());
}

// The hop's end is a delayed call on the physics clock that ignores the time scale: it
// comes after 0.2 s of real time (about 10 frames of 0.02 s) however fast the game runs.
class JumperHopTimeScale : public JumperTest, public ::testing::WithParamInterface<float> {};

TEST_P(JumperHopTimeScale, HopEndsAfterAFifthOfARealSecond) {
  rig.scene.GetTimeSettings().timeScale = GetParam();
  rig.input->Tap(0.0f);
  rig.Body().SetVelocity(vec3(0.0f, 0.0f, 12.0f));
  int frames = 0;
  while (jumper().State() == State::Walking && frames < 5) {
    rig.Steps(1);
    ++frames;
  }
  ASSERT_EQ(jumper().State(), State::Jump);
  frames = 0;
  while (jumper().State() == State::Jump && frames < 40) {
    rig.Steps(1);
    ++frames;
  }
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 11);
  EXPECT_NE(jumper().State(), State::Jump);
  EXPECT_TRUE(rig.parts.suspension->IsSuspensionActive());
}

INSTANTIATE_TEST_SUITE_P(Scales, JumperHopTimeScale, ::testing::Values(0.5f, 1.0f, 2.0f));

TEST_F(JumperTest, HopEndTriggersTheSlideBeforeLanding) {
  HeldAt(12.0f);
  ASSERT_EQ(jumper().State(), State::Jump);
  const engine::Animator& animator = *rig.parts.animator;
  rig.Steps(1);
  ASSERT_EQ(animator.CurrentStateName(), "Jump");
  for (int i = 0; i < 20 && jumper().State() == State::Jump; ++i) rig.Steps(1);
  ASSERT_EQ(jumper().State(), State::Jumping);
  EXPECT_EQ(animator.CurrentStateName(), "Slide");
}

TEST_F(JumperTest, LandingStartsTheSlideAndSlowingOnTheGroundEndsIt) {
  ReachSliding();
  // At exactly the slowdown threshold the slide goes on; below it the penguin walks.
  rig.Body().SetVelocity(vec3(0.0f, 0.0f, 2.0f));
  rig.Body().SetPosition(vec3(0.0f, 2.0f, 50.0f));
  rig.Steps(1);
  EXPECT_EQ(jumper().State(), State::Sliding);
  rig.Body().SetVelocity(vec3(0.0f, 0.0f, 1.9f));
  rig.Steps(1);
  EXPECT_EQ(jumper().State(), State::Walking);
}

TEST_F(JumperTest, SlowSlideInTheAirGoesOn) {
  ReachSliding();
  rig.Body().SetPosition(vec3(0.0f, 40.0f, 50.0f));
  rig.Body().SetVelocity(vec3(0.0f));
  rig.Steps(2);
  ASSERT_FALSE(rig.parts.suspension->IsInGround());
  EXPECT_EQ(jumper().State(), State::Sliding);
}

TEST_F(JumperTest, ResetDuringTheHopCancelsItAndLeavesTheSuspensionOn) {
  HeldAt(12.0f);
  ASSERT_EQ(jumper().State(), State::Jump);
  jumper().Reset();
  EXPECT_EQ(jumper().State(), State::Walking);
  EXPECT_TRUE(rig.parts.suspension->IsSuspensionActive());
  rig.input->Release(0.0f);
  rig.Steps(15);  // past the cancelled hop's end
  EXPECT_EQ(jumper().State(), State::Walking);
  EXPECT_TRUE(rig.parts.suspension->IsSuspensionActive());
}

TEST_F(JumperTest, SendsTheBodysSpeedToTheAnimator) {
  rig.Body().SetVelocity(vec3(3.0f, 0.0f, 4.0f));
  rig.Steps(1);
  EXPECT_FLOAT_EQ(rig.parts.animator->GetFloat(PenguinAnimationController::SpeedId), 5.0f);
}

}  // namespace
