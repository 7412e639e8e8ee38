#include "game/penguin/PenguinAnimationController.h"

#include <gtest/gtest.h>

#include <string>

#include "PenguinRig.h"

namespace {

using engine::vec3;
namespace Math = engine::Math;

// Frames of 0.02 s on the built penguin model; the penguin sits still on the ground.
class PenguinAnimationControllerTest : public ::testing::Test {
 protected:
  PenguinAnimationController& animation() { return *rig.parts.animation; }
  engine::Transform& model() { return rig.parts.model->GetTransform(); }
  engine::Transform& child() { return rig.parts.child->GetTransform(); }
  void Seconds(float seconds) { rig.Steps(static_cast<int>(seconds / PenguinRig::Step + 0.5f)); }

  PenguinRig rig;
};

TEST_F(PenguinAnimationControllerTest, JumpLaysTheModelOnItsBellyAndTwirlsTheChildOnce) {
  rig.Steps(1);
  const vec3 childStart = child().GetLocalPosition();
  animation().PlayJump();
  Seconds(0.4f);
  // Halfway through the eased full turn the child faces backwards.
  EXPECT_NEAR(Math::Angle(child().GetLocalRotation(), Math::Identity), 180.0f, 2.0f);
  Seconds(0.4f);
  // Pitched 90°: the model's forward points down the road's up axis.
  EXPECT_NEAR(glm::distance(model().GetLocalRotation() * Math::Forward, vec3(0, -1, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(Math::Angle(child().GetLocalRotation(), Math::Identity), 0.0f, 0.5f);
  EXPECT_NEAR(glm::distance(child().GetLocalPosition(), vec3(childStart.x, -1.0f, 0.25f)), 0.0f, 1e-3f);
  EXPECT_NEAR(rig.parts.nameHolder->GetTransform().GetLocalPosition().y, 1.0f, 1e-3f);

  animation().PlayWalking();
  Seconds(0.5f);
  EXPECT_NEAR(Math::Angle(model().GetLocalRotation(), Math::Identity), 0.0f, 0.1f);
  EXPECT_NEAR(child().GetLocalPosition().z, 0.5f, 1e-3f);
  EXPECT_NEAR(rig.parts.nameHolder->GetTransform().GetLocalPosition().y, 3.0f, 1e-3f);
}

TEST_F(PenguinAnimationControllerTest, ResetBeforeTheFirstFrameRecordsThePoseThenRestoresIt) {
  const vec3 childStart = child().GetLocalPosition();
  const engine::quat modelStart = model().GetLocalRotation();
  animation().Reset();
  animation().PlayJump();
  Seconds(0.3f);
  ASSERT_GT(glm::distance(child().GetLocalPosition(), childStart), 0.02f);
  animation().Reset();
  EXPECT_EQ(child().GetLocalPosition(), childStart);
  EXPECT_EQ(model().GetLocalRotation(), modelStart);
  EXPECT_EQ(rig.parts.nameHolder->GetTransform().GetLocalPosition(), vec3(0.0f, 3.0f, 0.0f));
  // The killed tweens stay killed.
  Seconds(0.6f);
  EXPECT_EQ(child().GetLocalPosition(), childStart);
}

TEST_F(PenguinAnimationControllerTest, StunsWithOppositeFlagsSpinTheViewOppositeWays) {
  engine::Transform& view = rig.parts.view->GetTransform();
  float sides[2];
  for (int i = 0; i < 2; ++i) {
    view.SetLocalRotation(Math::Identity);
    animation().PlayStun(i == 0);
    Seconds(0.2f);
    sides[i] = (view.GetLocalRotation() * Math::Forward).x;
    Seconds(2.0f);
    EXPECT_NEAR(Math::Angle(view.GetLocalRotation(), Math::Identity), 0.0f, 0.5f) << "a full turn";
  }
  // flipLeftDirection turns +360° about up: the nose swings toward +x first; the other way toward -x.
  EXPECT_GT(sides[0], 0.0f);
  EXPECT_LT(sides[1], 0.0f);
}

TEST_F(PenguinAnimationControllerTest, TriggersDriveThePenguinController) {
  // Gliding at 3 units/s: fast enough that the walk state is not left for idle.
  rig.Body().SetVelocity(vec3(0.0f, 0.0f, 3.0f));
  rig.Steps(1);
  const engine::Animator& animator = *rig.parts.animator;
  ASSERT_TRUE(animator.HasController());
  struct Step {
    void (PenguinAnimationController::*play)();
    const char* state;
  };
  // The second slide trigger (at landing) is taken too, so the next hop is not cut short by it.
  const Step steps[] = {
      {&PenguinAnimationController::PlayJump, "Jump"},   {&PenguinAnimationController::PlaySlide, "Slide"},
      {&PenguinAnimationController::PlaySlide, "Slide"}, {&PenguinAnimationController::PlayWalking, "Walk"},
      {&PenguinAnimationController::PlayJump, "Jump"},   {&PenguinAnimationController::PlayWin, "Win"},
      {&PenguinAnimationController::PlayLose, "Lose"}};
  for (const Step& step : steps) {
    (animation().*step.play)();
    rig.Steps(3);
    EXPECT_EQ(animator.CurrentStateName(), step.state);
  }
  animation().Reset();
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  for (const auto& entry : rig.scene.GetLog().Captured()) ADD_FAILURE() << entry.message;
}

}  // namespace
