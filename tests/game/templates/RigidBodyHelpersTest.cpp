/*
 * Checks small components that act on rigid bodies: ignoring collisions between groups, putting
 * bodies back to their starting pose, pulling a tipped body upright and adding a constant force.
 * The fixture supplies balls and a floor, and each test places its bodies, starts the scene and
 * steps physics for a known time. Expected values follow from that time at 0.02 s per step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/templates/CustomGravity.h"
#include "game/templates/IgnoreColliders.h"
#include "game/templates/RigidbodyResetter.h"
#include "game/templates/RigidbodyRotationStabilizer.h"

namespace {

using engine::vec3;
namespace Math = engine::Math;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RigidBodyHelpersTest : public ::testing::Test {
 protected:
  RigidBodyHelpersTest() {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    scene.GetTimeSettings().fixedDeltaTime = 0.02f;
  }
  void Step(int steps = 1) { scene.StepFrames(steps, 0.02f); }

  // The position is in world space even when a parent is given, because it is set after the object
  // has been attached.
  engine::RigidBody& Ball(const char* name, vec3 position, engine::Transform* parent = nullptr) {
    engine::SceneObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>();
    return object.AddComponent<engine::RigidBody>();
  }
  // A collider without a rigid body, so it stays where it is put. It is 1 thick, so a position of
  // y = -0.5 puts its top at 0, and a ball resting on it has its centre at 0.5.
  engine::Collider& Floor(vec3 position) {
    engine::SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition(position);
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.size = vec3(20.0f, 1.0f, 20.0f);
    return box;
  }

  engine::Scene scene;
};

TEST_F(RigidBodyHelpersTest, IgnoredGroupsPassThroughUntilTheComponentGoes) {
  engine::Collider& floor = Floor(vec3(0.0f, -0.5f, 0.0f));
  engine::RigidBody& a = Ball("A", vec3(-2.0f, 2.0f, 0.0f));
  engine::RigidBody& b = Ball("B", vec3(2.0f, 2.0f, 0.0f));
  engine::RigidBody& kept = Ball("Kept", vec3(0.0f, 2.0f, 3.0f));
  auto& ignore = scene.CreateObject("Ignore").AddComponent<IgnoreColliders>();
  ignore.SetGroups({&floor}, {a.GetComponent<engine::Collider>(), b.GetComponent<engine::Collider>()});
  scene.Start();
  engine::PhysicsWorld& world = scene.GetSystem<engine::PhysicsWorld>();
  EXPECT_TRUE(world.GetIgnoreCollision(floor, *a.GetComponent<engine::Collider>()));
  // One second of fall takes the ignored balls from 2 to below -2, while the third ball lands on
  // the same floor.
  Step(50);
  EXPECT_LT(a.GetPosition().y, -2.0f);  // fell through
  EXPECT_LT(b.GetPosition().y, -2.0f);
  EXPECT_NEAR(kept.GetPosition().y, 0.5f, 0.05f);  // not in a group: rests on the floor

  scene.Destroy(ignore.GetSceneObject());
  // A frame passes before the check, so it does not depend on the destruction taking effect at
  // once.
  Step(1);
  EXPECT_FALSE(world.GetIgnoreCollision(floor, *a.GetComponent<engine::Collider>()));
  a.GetTransform().SetPosition(vec3(-2.0f, 2.0f, 0.0f));
  // The ball has been falling for about a second. Without this it would start its second drop at
  // that speed instead of from rest.
  a.SetVelocity(vec3(0.0f));
  Step(60);
  EXPECT_NEAR(a.GetPosition().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyHelpersTest, AnEmptyGroupIgnoresNothing) {
  engine::Collider& floor = Floor(vec3(0.0f, -0.5f, 0.0f));
  engine::RigidBody& a = Ball("A", vec3(0.0f, 2.0f, 0.0f));
  // Pairs are formed between the two groups, so a floor facing an empty group has nothing to
  // ignore.
  scene.CreateObject("Ignore").AddComponent<IgnoreColliders>().SetGroups({&floor}, {});
  scene.Start();
  Step(60);
  EXPECT_NEAR(a.GetPosition().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyHelpersTest, ResetterPutsEveryBodyBackAtRest) {
  engine::SceneObject& tower = scene.CreateObject("Tower");
  tower.GetTransform().SetPosition(vec3(0.0f, 1.0f, 0.0f));
  // The bodies are children of the tower and stand in their final pose before the resetter is
  // added and the scene started, so this is the pose a reset must bring back.
  engine::RigidBody& low = Ball("Low", vec3(0.0f, 1.0f, 0.0f), &tower.GetTransform());
  engine::RigidBody& high = Ball("High", vec3(0.0f, 3.0f, 0.0f), &tower.GetTransform());
  high.GetTransform().SetEulerAngles(vec3(0.0f, 30.0f, 0.0f));
  auto& resetter = tower.AddComponent<RigidbodyResetter>();
  scene.Start();
  EXPECT_EQ(resetter.BodyCount(), 2);
  low.SetVelocity(vec3(5.0f, 0.0f, 0.0f));
  high.SetAngularVelocity(vec3(0.0f, 0.0f, 3.0f));
  // Gives both bodies 0.6 s to fall, drift and spin away from where they began.
  Step(30);
  resetter.Reset();
  for (engine::RigidBody* body : {&low, &high}) {
    EXPECT_EQ(body->GetVelocity(), vec3(0.0f));
    EXPECT_EQ(body->GetAngularVelocity(), vec3(0.0f));
  }
  ExpectNear(low.GetTransform().GetPosition(), vec3(0.0f, 1.0f, 0.0f));
  ExpectNear(high.GetTransform().GetPosition(), vec3(0.0f, 3.0f, 0.0f));
  EXPECT_NEAR(high.GetTransform().GetEulerAngles().y, 30.0f, 1e-3f);
  Step(1);  // the bodies really are there: one step of free fall from the restored pose
  EXPECT_NEAR(low.GetPosition().y, 1.0f, 0.01f);
  // A sideways speed of 5 that had survived the reset would show here as 5 x 0.02 = 0.1.
  EXPECT_NEAR(low.GetPosition().x, 0.0f, 1e-4f);
}

// One body floating free, without gravity or angular drag, so that any change in its rotation
// comes from the stabilizer alone.
class StabilizerTest : public RigidBodyHelpersTest {
 protected:
  StabilizerTest() {
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    stabilizer = &body.GetSceneObject().AddComponent<RigidbodyRotationStabilizer>();
  }
  engine::RigidBody& body = Ball("Crate", vec3(0.0f));
  RigidbodyRotationStabilizer* stabilizer = nullptr;
};

TEST_F(StabilizerTest, TippedBodyIsPulledUprightWithoutAChangeOfHeading) {
  body.GetTransform().SetEulerAngles(vec3(60.0f, 40.0f, 0.0f));  // tipped forward, heading 40
  scene.Start();
  stabilizer->SetSpring(25.0f, 10.0f);
  // 250 steps are 5 s, long enough for the swing to die out before the pose is checked.
  Step(250);
  ExpectNear(body.GetTransform().Up(), Math::Up, 1e-2f);
  EXPECT_NEAR(body.GetTransform().GetEulerAngles().y, 40.0f, 0.5f);
}

TEST_F(StabilizerTest, UprightBodyKeepsItsHeadingAndOnlyItsSpinIsDamped) {
  body.GetTransform().SetEulerAngles(vec3(0.0f, 70.0f, 0.0f));
  scene.Start();
  Step(20);
  EXPECT_NEAR(body.GetTransform().GetEulerAngles().y, 70.0f, 1e-3f);
  // Exactly zero: a body that is already upright must get no torque at all, whatever its heading.
  EXPECT_EQ(body.GetAngularVelocity(), vec3(0.0f));
  body.SetAngularVelocity(vec3(0.0f, 2.0f, 0.0f));
  Step(1);
  // Damper 1: the spin loses 2 x 1 x 0.02 per step, and no tilt appears.
  EXPECT_NEAR(body.GetAngularVelocity().y, 1.96f, 1e-3f);
  EXPECT_NEAR(body.GetAngularVelocity().x, 0.0f, 1e-5f);
  EXPECT_NEAR(body.GetAngularVelocity().z, 0.0f, 1e-5f);
}

TEST_F(RigidBodyHelpersTest, CustomGravityAddsItsForceEveryStep) {
  engine::RigidBody& body = Ball("Moon rock", vec3(0.0f));
  // Otherwise the world's gravity would add to the -20 set below.
  body.SetUseGravity(false);
  auto& gravity = body.GetSceneObject().AddComponent<CustomGravity>();
  scene.Start();
  EXPECT_EQ(gravity.Body(), &body);
  gravity.SetYGravity(-20.0f);
  // Only x is written here, so the check that follows also shows that SetYGravity left the other
  // two axes alone.
  gravity.force.x = 1.0f;
  EXPECT_EQ(gravity.force, vec3(1.0f, -20.0f, 0.0f));
  Step(50);  // one second of a constant acceleration
  // The force acts as an acceleration here: -20 x 0.02 = -0.4 per step, and 50 steps make -20.
  // After one second the velocity therefore equals the force number for number.
  ExpectNear(body.GetVelocity(), vec3(1.0f, -20.0f, 0.0f), 1e-3f);
}

}  // namespace
