#include "game/penguin/Suspension.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PenguinRig.h"
#include "engine/physics/RigidBody.h"
#include "game/paint/IsOnIceDetector.h"

namespace {

using engine::vec3;

TEST(Suspension, AtRestHeightNoSpringOrDampingActs) {
  PenguinRig rig;  // wheel exactly 2 above the ground
  rig.Steps(1);
  EXPECT_TRUE(rig.parts.suspension->IsInGround());
  EXPECT_NEAR(glm::length(rig.Body().GetVelocity()), 0.0f, 1e-5f);
}

struct SpringCase {
  const char* name;
  float height;     // wheel above the ground
  float velocityY;  // body velocity before the step
  float expectedVelocityY;
};

class SuspensionSpring : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SuspensionSpring, PushesTowardTheRideHeightAndDampsAlongTheRoadUp) {
  PenguinRig rig(PenguinRig::Tuning(), vec3(0.0f, GetParam().height, 50.0f));
  rig.Body().SetVelocity(vec3(0.0f, GetParam().velocityY, 0.0f));
  rig.Steps(1);
  EXPECT_NEAR(rig.Body().GetVelocity().y, GetParam().expectedVelocityY, 1e-4f);
}

// spring 100 per unit of compression, damping 10 per unit/s, 0.02 s step.
INSTANTIATE_TEST_SUITE_P(Cases, SuspensionSpring,
                         ::testing::Values(SpringCase{"Compressed", 1.5f, 0.0f, 100 * 0.5f * 0.02f},
                                           SpringCase{"Extended", 2.5f, 0.0f, -100 * 0.5f * 0.02f},
                                           SpringCase{"FallingAtRestHeight", 2.0f, -3.0f, -3.0f + 10 * 3.0f * 0.02f}),
                         [](const ::testing::TestParamInfo<SpringCase>& info) { return info.param.name; });

TEST(Suspension, WithoutGroundOnlyRoadGravityActsAndRoadUpDriftsToWorldUp) {
  PenguinData tuning = PenguinRig::Tuning();
  tuning.gravity = -20.0f;
  PenguinRig rig(tuning, vec3(0.0f, 10.0f, 50.0f));  // the 3-unit ray cannot reach the ground
  PenguinMovementController& movement = *rig.parts.movement;
  for (int i = 0; i < 10; ++i) movement.AdjustRoadUpVector(glm::normalize(vec3(1.0f, 1.0f, 0.0f)));
  const float before = engine::Math::Angle(movement.RoadUp(), engine::Math::Up);
  rig.Steps(1);
  EXPECT_FALSE(rig.parts.suspension->IsInGround());
  EXPECT_NEAR(engine::Math::Angle(movement.RoadUp(), engine::Math::Up), 0.8f * before, 0.01f);
  // Road gravity pulled along the road up of the step, before it drifted.
  const vec3 v = rig.Body().GetVelocity();
  EXPECT_LT(v.y, 0.0f);
  EXPECT_LT(v.x, 0.0f);
  EXPECT_NEAR(glm::length(v), 20.0f * 0.02f, 1e-4f);
}

TEST(Suspension, ZeroRayLengthNeverFindsGround) {
  PenguinData tuning = PenguinRig::Tuning();
  tuning.maxDirection = 0.0f;
  PenguinRig rig(tuning, vec3(0.0f, 1.0f, 50.0f));
  rig.Steps(3);
  EXPECT_FALSE(rig.parts.suspension->IsInGround());
  EXPECT_NEAR(rig.Body().GetVelocity().y, 0.0f, 1e-6f);
}

TEST(Suspension, RayIgnoresEverythingButTheGroundLayer) {
  PenguinRig rig(PenguinRig::Tuning(), vec3(0.0f, 2.0f, 50.0f));
  engine::SceneObject& crate = rig.scene.CreateObject("Crate");
  crate.GetTransform().SetPosition(vec3(0.0f, 0.15f, 50.0f));
  crate.AddComponent<engine::BoxCollider>().size = vec3(0.4f, 0.1f, 0.4f);
  rig.Steps(1);
  // Still riding on the ground at rest height: the crate under the wheel is not ground.
  EXPECT_TRUE(rig.parts.suspension->IsInGround());
  EXPECT_NEAR(rig.Body().GetVelocity().y, 0.0f, 1e-4f);
}

TEST(Suspension, SwitchedOffRayKeepsTheLastGroundFlag) {
  PenguinRig rig;
  rig.Steps(1);
  ASSERT_TRUE(rig.parts.suspension->IsInGround());
  rig.parts.suspension->SetSuspensionEnabled(false);
  rig.Body().SetPosition(vec3(0.0f, 30.0f, 50.0f));
  rig.Steps(2);
  EXPECT_TRUE(rig.parts.suspension->IsInGround());
  rig.parts.suspension->SetSuspensionEnabled(true);
  rig.Steps(1);
  EXPECT_FALSE(rig.parts.suspension->IsInGround());
}

TEST(Suspension, TuningSetsTheBodysCentreOfMassAtOnce) {
  PenguinRig rig;
  PenguinData tuning = PenguinRig::Tuning();
  tuning.centerOfMass = vec3(0.0f, -0.5f, 0.25f);
  rig.parts.suspension->SetSuspensionAndGravityData(tuning);
  EXPECT_EQ(rig.Body().GetCenterOfMass(), vec3(0.0f, -0.5f, 0.25f));
}

struct WheelViewCase {
  const char* name;
  float height;  // wheel above the ground; the 3-unit ray reaches it up to 3
  float startY;  // local y of the wheel view before the step (its rest pose is 0)
  float expectedY;
};

class SuspensionWheelView : public ::testing::TestWithParam<WheelViewCase> {};

TEST_P(SuspensionWheelView, MovesPartOfTheWayTowardItsTarget) {
  PenguinRig rig;
  rig.Steps(1);  // the rest pose (local y 0) is recorded before the first frame
  rig.Body().SetPosition(vec3(0.0f, GetParam().height, 50.0f));
  rig.Body().SetVelocity(vec3(0.0f));
  rig.parts.wheelView->GetTransform().SetLocalPosition(vec3(0.0f, GetParam().startY, 0.0f));
  rig.Steps(1);
  EXPECT_NEAR(rig.parts.wheelView->GetTransform().GetLocalPosition().y, GetParam().expectedY, 1e-3f);
}

// On ground the target is the hit point 2 up in the body's frame (0.5 below a wheel 2.5
// up); without ground it is the rest pose recorded before the first frame. 30 % per step.
INSTANTIATE_TEST_SUITE_P(Cases, SuspensionWheelView,
                         ::testing::Values(WheelViewCase{"OnGround", 2.5f, 0.0f, -0.15f},
                                           WheelViewCase{"InTheAir", 10.0f, -1.0f, -0.7f}),
                         [](const ::testing::TestParamInfo<WheelViewCase>& info) { return info.param.name; });

engine::RaycastHit HitAt(vec3 point) {
  engine::RaycastHit hit;
  hit.point = point;
  return hit;
}

TEST(Suspension, NearestHitPrefersTheEarlierOfEqualDistances) {
  const vec3 origin(0.0f, 2.0f, 0.0f);
  const engine::RaycastHit hits[] = {HitAt(vec3(0, -1, 0)), HitAt(vec3(1, 0, 0)), HitAt(vec3(-1, 0, 0)),
                                     HitAt(vec3(0, 0, 0))};
  EXPECT_EQ(Suspension::NearestHit(hits, 3, origin), 1);
  EXPECT_EQ(Suspension::NearestHit(hits, 4, origin), 3);
  EXPECT_EQ(Suspension::NearestHit(hits, 1, origin), 0);
  EXPECT_EQ(Suspension::NearestHit(hits, 0, origin), -1);
  const engine::RaycastHit firstNearest[] = {HitAt(vec3(0, 1, 0)), HitAt(vec3(0, 0, 0)), HitAt(vec3(0, -1, 0))};
  EXPECT_EQ(Suspension::NearestHit(firstNearest, 3, origin), 0);
}

TEST(Suspension, HandsTheGroundHitToTheOnIceDetector) {
  PenguinRig rig;
  ASSERT_EQ(rig.parts.onIceDetector->GetUvPosition(), engine::vec2(0.0f));
  rig.Steps(1);
  // The box ground has no texture coordinates: the hit's (0, 0), moved up by 0.02.
  EXPECT_EQ(rig.parts.onIceDetector->GetUvPosition(), engine::vec2(0.0f, 0.02f));
}

}  // namespace
