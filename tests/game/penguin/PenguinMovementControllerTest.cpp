/*
 * Runs the movement controller inside a fully built penguin and checks the results on its body,
 * road frame and slide state. Tests that need a penguin build their own PenguinRig, so nothing
 * carries over between them. Tap, Move and Release change the slide state at once, while driving
 * and the fall check need Steps to run the physics. The rig's road is 100 units long along +z, so
 * a body's z is its spline percent times 100, and without gravity the expected velocities can be
 * worked out by hand.
 */
#include "game/penguin/PenguinMovementController.h"

#include <gtest/gtest.h>

#include "PenguinRig.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::vec3;

struct PercentCase {
  float z;  // position along the 100-unit road = spline percent × 100
  float roadPercent;
};

class RoadPercent : public ::testing::TestWithParam<PercentCase> {};

// Spline percents 0.1..0.9 spread over road percent 0..1; the divisor is the float just below 0.8.
TEST_P(RoadPercent, MapsSplinePercentOntoTheRaceStretch) {
  PenguinRig rig(PenguinRig::Tuning(), vec3(0.0f, 2.0f, GetParam().z));
  rig.Steps(1);
  EXPECT_NEAR(rig.parts.movement->RoadPercent(), GetParam().roadPercent, 2e-6f);
}

// z = 50 is spline percent 0.5, so the result is 0.4 / 0.79999995, just over 0.5. The cases at 5
// and 97 lie outside the stretch and must clamp to 0 and 1 instead of giving about -0.06 and 1.09.
INSTANTIATE_TEST_SUITE_P(Cases, RoadPercent,
                         ::testing::Values(PercentCase{5.0f, 0.0f}, PercentCase{10.0f, 0.0f},
                                           PercentCase{50.0f, (0.5f - 0.1f) / 0.79999995f}, PercentCase{90.0f, 1.0f},
                                           PercentCase{97.0f, 1.0f}));

TEST(PenguinMovementController, DivisorIsTheSinglePrecisionDifference) {
  // The comparison is exact: a constant written as 0.8f would fail this check and the next.
  EXPECT_EQ(PenguinMovementController::RoadLength, 0.9f - 0.1f);
  EXPECT_LT(PenguinMovementController::RoadLength, 0.8f);
  // The expected value is 0.05f widened to double, so the double 0.05 would not match.
  EXPECT_EQ(PenguinMovementController::ResetBackPercent, 0.05000000074505806);
}

TEST(PenguinMovementController, RoadFrameFollowsTheSpline) {
  PenguinRig rig;
  rig.Steps(1);
  const PenguinMovementController& movement = *rig.parts.movement;
  EXPECT_NEAR(glm::distance(movement.RoadForward(), vec3(0, 0, 1)), 0.0f, 1e-5f);
  // forward × up in the left-handed world points left of travel.
  EXPECT_NEAR(glm::distance(movement.RoadRight(), vec3(-1, 0, 0)), 0.0f, 1e-4f);
}

struct FallCase {
  float depth;
  bool putBack;
};

class FallCheck : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallCheck, PutsABodyDeeperThan10UnitsBack5UnitsAboveTheRoadAtRest) {
  // The start is 1 unit off the road's centre, so a put-back also shows as x returning to 0.
  PenguinRig rig(PenguinRig::Tuning(), vec3(1.0f, -GetParam().depth, 50.0f));
  rig.Steps(1);
  const vec3 position = rig.Body().GetPosition();
  if (GetParam().putBack) {
    EXPECT_NEAR(glm::distance(position, vec3(0.0f, 5.0f, 50.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rig.Body().GetVelocity()), 0.0f, 1e-4f);
  } else {
    EXPECT_NEAR(position.y, -GetParam().depth, 1e-3f);
  }
}

// Depth 10.0 lies exactly on the limit and must be left alone, so the controller's comparison has
// to be strict.
INSTANTIATE_TEST_SUITE_P(Cases, FallCheck, ::testing::Values(FallCase{10.5f, true}, FallCase{10.0f, false}));

// The rest of the step works from the velocity the fall reset left (zero), not the one
// the body fell with: a fall fast along the road's diagonal gets no overall-limit push.
TEST(PenguinMovementController, FallResetStepReadsTheZeroedVelocity) {
  PenguinRig rig(PenguinRig::Tuning(), vec3(0.0f, -12.0f, 50.0f));
  // 60 forward and 60 sideways exceed the rig's limits of 30 and 10, so a push worked out from
  // this old velocity would show as motion after the step.
  rig.Body().SetVelocity(vec3(-60.0f, -5.0f, 60.0f));
  rig.Steps(1);
  EXPECT_NEAR(glm::distance(rig.Body().GetPosition(), vec3(0.0f, 5.0f, 50.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(rig.Body().GetVelocity()), 0.0f, 1e-4f);
}

TEST(PenguinMovementController, SlideEventsGiveTheDeltaBetweenPositions) {
  PenguinRig rig;
  PenguinMovementController& movement = *rig.parts.movement;
  rig.input->Tap(1.0f);
  EXPECT_TRUE(movement.IsAccelerating());
  EXPECT_EQ(movement.DeltaSlide(), 0.0f);
  rig.input->Move(1.5f);
  EXPECT_FLOAT_EQ(movement.DeltaSlide(), 0.5f);
  // Each move replaces the delta instead of adding to it: 1.5 - 1.5 gives 0, not the earlier 0.5.
  rig.input->Move(1.5f);
  EXPECT_EQ(movement.DeltaSlide(), 0.0f);
  // Leaves a delta of about -0.3 for the release to clear. The release position 3.0 must not count
  // as one more move.
  rig.input->Move(1.2f);
  rig.input->Release(3.0f);
  EXPECT_FALSE(movement.IsAccelerating());
  EXPECT_EQ(movement.DeltaSlide(), 0.0f);
}

TEST(PenguinMovementController, TapWithoutMoveDrivesStraightAhead) {
  PenguinRig rig;
  rig.parts.onIceDetector->SetIsOnIce(true);
  rig.input->Tap(3.0f);
  rig.Steps(5);
  const vec3 v = rig.Body().GetVelocity();
  // Each step adds 20 × 0.02 = 0.4, so five give 2 units/s, far below the limit of 30. The tuning
  // is the same on ice and snow.
  EXPECT_NEAR(v.z, 5 * 20.0f * PenguinRig::Step, 1e-3f);
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
}

// Right for the player is +x here, the opposite of RoadRight, which points to -x.
TEST(PenguinMovementController, SlideToTheRightMovesTheBodyRight) {
  PenguinRig rig;
  rig.parts.onIceDetector->SetIsOnIce(true);
  rig.input->Tap(0.0f);
  rig.input->Move(0.05f);
  rig.Steps(1);
  // The whole delta is pushed within one step: 0.05 / 0.02 s.
  EXPECT_NEAR(rig.Body().GetVelocity().x, 2.5f, 1e-3f);
  rig.Steps(3);
  EXPECT_GT(rig.Body().GetPosition().x, 0.05f);
}

TEST(PenguinMovementController, StopMovementStopsTheBodyAndItsCollider) {
  PenguinRig rig;
  rig.Body().SetVelocity(vec3(1.0f, 2.0f, 3.0f));
  rig.Body().SetAngularVelocity(vec3(1.0f));
  // No step runs before the checks, so everything must stop inside this call.
  rig.parts.movement->StopMovement();
  EXPECT_FALSE(rig.parts.movement->IsEnabled());
  EXPECT_FALSE(rig.parts.collider->IsEnabled());
  EXPECT_EQ(rig.Body().GetVelocity(), vec3(0.0f));
  EXPECT_EQ(rig.Body().GetAngularVelocity(), vec3(0.0f));
}

struct ResetCase {
  float z;
  float expectedZ;
};

class ResetMovement : public ::testing::TestWithParam<ResetCase> {};

// Back on the road 0.05 of the spline behind (clamped at its start), 5 units up, at rest, movement on.
TEST_P(ResetMovement, ReturnsSlightlyBehindAndAbove) {
  PenguinRig rig(PenguinRig::Tuning(), vec3(3.0f, 2.0f, GetParam().z));
  // Switches the controller and collider off first, so the checks below prove that ResetMovement
  // switches both on again.
  rig.parts.movement->StopMovement();
  rig.Body().SetRotation(engine::Math::Euler(vec3(70.0f, 0.0f, 0.0f)));
  rig.parts.movement->ResetMovement();
  EXPECT_TRUE(rig.parts.movement->IsEnabled());
  EXPECT_TRUE(rig.parts.collider->IsEnabled());
  const vec3 position = rig.Body().GetPosition();
  EXPECT_NEAR(position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(position.y, 5.0f, 1e-3f);
  EXPECT_NEAR(position.z, GetParam().expectedZ, 1e-3f);
  EXPECT_NEAR(engine::Math::Angle(rig.Body().GetRotation(), engine::Math::Identity), 0.0f, 0.1f);
  EXPECT_EQ(rig.Body().GetVelocity(), vec3(0.0f));
}

// From z = 50, percent 0.5 - 0.05 = 0.45 gives a z just under 45. From z = 2, 0.02 - 0.05 would be
// negative, so the body lands at z = 0.
INSTANTIATE_TEST_SUITE_P(Cases, ResetMovement,
                         ::testing::Values(ResetCase{50.0f, 50.0f - 5.000000074505806f}, ResetCase{2.0f, 0.0f}));

TEST(PenguinMovementController, OutlivedSlideControlNoLongerCallsIt) {
  PenguinRig rig;
  // The slide control outlives the controller here, so a subscription left behind would call into
  // a destroyed object on the next tap.
  rig.scene.Destroy(*rig.parts.movement);
  rig.scene.FlushDestroyed();
  rig.input->Tap(1.0f);
  rig.input->Move(2.0f);
  EXPECT_EQ(rig.parts.slideControl->MouseTapEvent.SubscriberCount(), 0);
}

}  // namespace
