/*
 * Drops and slides bodies against boxes, triggers and a mesh, then checks which callbacks the
 * physics world raised and where the bodies ended up. The fixture supplies the objects and the
 * 0.02 s steps, and the probes on those objects keep the collider, body, impulse and order of the
 * events for the checks that follow. A probe has to be attached before the step whose events it is
 * to record. Tests for disabled colliders pair an empty contact list with a position below the
 * ground's surface, so a ball that never moved cannot pass.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"

namespace engine::test {
namespace {

// Dereferences the lookup directly, so the object must already carry a probe. Ball() adds one;
// Box() does not.
PhysicsProbe& ProbeOf(SceneObject& object) {
  return *object.GetComponent<PhysicsProbe>();
}

// The ball's centre falls 1.5 units before the sphere touches, which takes about 0.55 s or 28
// steps, well inside the loop's limit of 100.
TEST_F(PhysicsTest, SphereDroppedOnBoxBeginsOneContactWithItsImpulse) {
  SceneObject& ground = Box("ground", vec3(0.0f, -0.5f, 0.0f), vec3(10.0f, 1.0f, 10.0f));
  PhysicsProbe& groundProbe = ground.AddComponent<PhysicsProbe>();
  const float mass = 3.0f;
  RigidBody& ball = Ball("ball", vec3(0.0f, 2.0f, 0.0f), mass);
  PhysicsProbe& ballProbe = ProbeOf(ball.GetSceneObject());

  vec3 before(0.0f);
  vec3 after(0.0f);
  // Stepping one at a time and stopping at the first contact leaves before and after on either
  // side of the impact step, which the momentum check below needs.
  for (int i = 0; i < 100 && ballProbe.contacts.empty(); ++i) {
    before = ball.GetVelocity();
    Step();
    after = ball.GetVelocity();
  }
  ASSERT_EQ(ballProbe.contacts.size(), 1u);
  const PhysicsProbe::Contact& contact = ballProbe.contacts[0];
  EXPECT_EQ(contact.collider, ground.GetComponent<BoxCollider>());
  EXPECT_EQ(contact.rigidBody, nullptr);
  EXPECT_EQ(contact.sceneObject, &ground);
  EXPECT_GE(contact.contactCount, 1);
  EXPECT_NEAR(contact.first.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(contact.first.point.y, 0.0f, 0.05f);
  // The contact stopped the fall: its impulse is the change of momentum beyond gravity's.
  const float expected = mass * ((after.y - before.y) + 9.81f * kStep);
  // Guards the relative tolerance below: the ball lands at about 5.4 units/s, so 3 kg gives an
  // impulse near 16. A value close to zero would mean that the loop missed the impact.
  EXPECT_GT(expected, 10.0f);
  EXPECT_NEAR(contact.impulse.y, expected, 0.1f * expected);
  EXPECT_NEAR(contact.impulse.x, 0.0f, 1e-3f);

  ASSERT_EQ(groundProbe.contacts.size(), 1u);
  EXPECT_EQ(groundProbe.contacts[0].rigidBody, &ball);
  EXPECT_EQ(groundProbe.contacts[0].sceneObject, &ball.GetSceneObject());
  // The two sides of a contact see opposite impulses and normals, because each callback describes
  // the push on its own object.
  EXPECT_NEAR(groundProbe.contacts[0].impulse.y, -contact.impulse.y, 1e-4f);
  EXPECT_NEAR(groundProbe.contacts[0].first.normal.y, -1.0f, 1e-3f);

  Step(100);
  EXPECT_EQ(ballProbe.contacts.size(), 1u) << "resting must not begin again";
  EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.05f);
}

// The gate fills z from 2.5 to 3.5, so a ball of radius 0.5 overlaps it while its centre is
// between 2 and 4. At 5 units/s that lasts about 20 steps, yet it must count as one entry.
TEST_F(PhysicsTest, BodyEnteringATriggerRaisesOneEntryUntilItLeaves) {
  World().SetGravity(vec3(0.0f));
  SceneObject& gate = Box("gate", vec3(0.0f, 0.0f, 3.0f), vec3(4.0f, 4.0f, 1.0f));
  gate.GetComponent<BoxCollider>()->isTrigger = true;
  PhysicsProbe& gateProbe = gate.AddComponent<PhysicsProbe>();
  RigidBody& ball = Ball("ball", vec3(0.0f));
  ball.SetVelocity(vec3(0.0f, 0.0f, 5.0f));
  Step(100);  // through the gate and 7 units beyond
  ASSERT_EQ(gateProbe.triggers.size(), 1u);
  EXPECT_EQ(gateProbe.triggers[0], ball.GetSceneObject().GetComponent<SphereCollider>());
  EXPECT_EQ(ProbeOf(ball.GetSceneObject()).triggers.size(), 1u);
  EXPECT_TRUE(ProbeOf(ball.GetSceneObject()).contacts.empty());
  EXPECT_NEAR(ball.GetVelocity().z, 5.0f, 1e-4f) << "a trigger never pushes";

  // The way back covers the same 10 units and crosses the gate again. Having left in between, the
  // ball raises a second entry.
  ball.SetVelocity(vec3(0.0f, 0.0f, -5.0f));
  Step(100);
  EXPECT_EQ(gateProbe.triggers.size(), 2u);
}

// The balls start level and move at the same speed, so they reach the gate in the same step and
// distance cannot decide the order. Creating them as c, a, b at x = 4, -4, 0 makes creation order
// differ from both name order and position order.
TEST_F(PhysicsTest, TriggerEntriesComeInCreationOrder) {
  World().SetGravity(vec3(0.0f));
  std::vector<std::string> journal;
  SceneObject& gate = Box("gate", vec3(0.0f, 0.0f, 1.5f), vec3(20.0f, 4.0f, 1.0f));
  gate.GetComponent<BoxCollider>()->isTrigger = true;
  gate.AddComponent<PhysicsProbe>().journal = &journal;
  for (const char* name : {"c", "a", "b"}) {
    const float x = name[0] == 'a' ? -4.0f : name[0] == 'b' ? 0.0f : 4.0f;
    Ball(name, vec3(x, 0.0f, 0.0f)).SetVelocity(vec3(0.0f, 0.0f, 5.0f));
  }
  Step(20);
  const std::vector<std::string> expected = {"trigger gate with c", "trigger gate with a", "trigger gate with b"};
  EXPECT_EQ(journal, expected);
}

// One second of free fall is about 4.9 units, so the ball ends near y = -3.9 if nothing holds it.
TEST_F(PhysicsTest, DisabledColliderIsNotTouched) {
  SceneObject& ground = Box("ground", vec3(0.0f, -0.5f, 0.0f), vec3(10.0f, 1.0f, 10.0f));
  ground.GetComponent<BoxCollider>()->SetEnabled(false);
  RigidBody& ball = Ball("ball", vec3(0.0f, 1.0f, 0.0f));
  Step(50);
  EXPECT_LT(ball.GetPosition().y, -1.0f);
  EXPECT_TRUE(ProbeOf(ball.GetSceneObject()).contacts.empty());
}

// One way of letting two colliders pass; each case sets exactly one flag, and name becomes the
// suffix of the generated test's name.
struct PassCase {
  const char* name;
  bool ignorePair;
  bool ignoreLayers;
};

class PassThroughTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThroughTest, IgnoredPairsPassThroughEachOther) {
  SceneObject& ground = Box("ground", vec3(0.0f, -0.5f, 0.0f), vec3(10.0f, 1.0f, 10.0f), Layers::Ground);
  RigidBody& ball = Ball("ball", vec3(0.0f, 1.0f, 0.0f));
  ball.GetSceneObject().SetLayer(Layers::Character);
  // A second ground on the same layer, placed 20 units away so that the control ball meets it
  // alone.
  SceneObject& other = Box("other ground", vec3(20.0f, -0.5f, 0.0f), vec3(10.0f, 1.0f, 10.0f), Layers::Ground);
  RigidBody& control = Ball("control", vec3(20.0f, 1.0f, 0.0f));
  if (GetParam().ignorePair) {
    World().IgnoreCollision(*ball.GetSceneObject().GetComponent<Collider>(), *ground.GetComponent<Collider>());
    // Asked with the arguments swapped: the ignored pair has no order.
    EXPECT_TRUE(
        World().GetIgnoreCollision(*ground.GetComponent<Collider>(), *ball.GetSceneObject().GetComponent<Collider>()));
  }
  if (GetParam().ignoreLayers) World().IgnoreLayerCollision(Layers::Character, Layers::Ground);
  Step(50);
  EXPECT_LT(ball.GetPosition().y, -1.0f);
  EXPECT_TRUE(ProbeOf(ball.GetSceneObject()).contacts.empty());
  // Only the named pair or layers pass: the control ball (Default layer) lands.
  EXPECT_NEAR(control.GetPosition().y, 0.5f, 0.05f);
  EXPECT_EQ(ProbeOf(control.GetSceneObject()).contacts.size(), 1u);
  (void)other;
}

INSTANTIATE_TEST_SUITE_P(Ways, PassThroughTest,
                         ::testing::Values(PassCase{"pair", true, false}, PassCase{"layers", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoringAPairThatAlreadyTouchesLetsItFall) {
  SceneObject& ground = Box("ground", vec3(0.0f, -0.5f, 0.0f), vec3(10.0f, 1.0f, 10.0f));
  RigidBody& ball = Ball("ball", vec3(0.0f, 0.5f, 0.0f));
  Step(20);
  EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.05f);
  World().IgnoreCollision(*ground.GetComponent<Collider>(), *ball.GetSceneObject().GetComponent<Collider>());
  Step(30);
  EXPECT_LT(ball.GetPosition().y, -0.5f);
  // Passing false takes the pair off the ignore list again.
  World().IgnoreCollision(*ground.GetComponent<Collider>(), *ball.GetSceneObject().GetComponent<Collider>(), false);
  EXPECT_FALSE(
      World().GetIgnoreCollision(*ground.GetComponent<Collider>(), *ball.GetSceneObject().GetComponent<Collider>()));
}

// The penguin's layout: the body on the root, the tagged collider on a child.
TEST_F(PhysicsTest, ChildColliderReportsItsOwnObjectAndTheBodyObjectHearsToo) {
  World().SetGravity(vec3(0.0f));
  SceneObject& penguin = scene.CreateObject("penguin");
  PhysicsProbe& rootProbe = penguin.AddComponent<PhysicsProbe>();
  RigidBody& body = penguin.AddComponent<RigidBody>();
  SceneObject& child = scene.CreateObject("collider", &penguin.GetTransform());
  child.SetTag("Player");
  // Direction 2 lays the capsule along z, the direction of travel.
  child.AddComponent<CapsuleCollider>().direction = 2;
  PhysicsProbe& childProbe = child.AddComponent<PhysicsProbe>();

  SceneObject& finish = Box("finish", vec3(0.0f, 0.0f, 4.0f), vec3(10.0f, 10.0f, 0.5f));
  finish.GetComponent<BoxCollider>()->isTrigger = true;
  PhysicsProbe& finishProbe = finish.AddComponent<PhysicsProbe>();
  SceneObject& obstacle = Box("obstacle", vec3(0.0f, 0.0f, 8.0f), vec3(4.0f, 4.0f, 1.0f));
  obstacle.SetTag("Obstacle");

  // At 10 units/s the 60 steps would cover 12 units, enough to pass the finish at z = 4 and hit
  // the obstacle's near face at z = 7.5.
  body.SetVelocity(vec3(0.0f, 0.0f, 10.0f));
  Step(60);
  ASSERT_EQ(finishProbe.triggers.size(), 1u);
  EXPECT_TRUE(finishProbe.triggers[0]->GetSceneObject().CompareTag("Player"));
  EXPECT_EQ(finishProbe.triggers[0]->GetTransform().GetParent(), &penguin.GetTransform());
  EXPECT_EQ(finishProbe.triggers[0]->GetAttachedRigidBody(), &body);

  // The child owns the collider and the root owns the body; both hear of the same hit, once each.
  for (PhysicsProbe* probe : {&rootProbe, &childProbe}) {
    ASSERT_EQ(probe->contacts.size(), 1u);
    EXPECT_TRUE(probe->contacts[0].sceneObject->CompareTag("Obstacle"));
    EXPECT_NEAR(probe->contacts[0].impulse.z, -10.0f, 0.5f);  // m · v: the body stops dead
  }
}

TEST_F(PhysicsTest, ColliderDisabledInACallbackGetsNoLaterEvents) {
  // The first ball to arrive switches the other's collider off from its callback.
  class Disabler : public Component {
   public:
    // Not owned; while it is null the callback does nothing.
    Collider* target = nullptr;
    void OnCollisionEnter(const Collision&) override {
      if (target) target->SetEnabled(false);
    }
  };
  SceneObject& ground = Box("ground", vec3(0.0f, -0.5f, 0.0f), vec3(20.0f, 1.0f, 10.0f));
  (void)ground;
  // Both balls start 0.1 above the ground and land in the same step, after about 0.14 s. The event
  // for second is therefore already due when first's callback disables its collider, and it must
  // still be dropped.
  RigidBody& first = Ball("first", vec3(-3.0f, 0.6f, 0.0f));
  RigidBody& second = Ball("second", vec3(3.0f, 0.6f, 0.0f));
  first.GetSceneObject().AddComponent<Disabler>().target = second.GetSceneObject().GetComponent<Collider>();
  Step(10);
  EXPECT_EQ(ProbeOf(first.GetSceneObject()).contacts.size(), 1u);
  EXPECT_TRUE(ProbeOf(second.GetSceneObject()).contacts.empty());
  // With its collider still off, second falls through the ground, while its body goes on moving.
  Step(40);
  EXPECT_LT(second.GetPosition().y, -1.0f);
}

// Uses its own scene rather than the fixture's so that the test can destroy it while a collider is
// still registered.
TEST_F(PhysicsTest, SceneWithBodiesAndCollidersTearsDownCleanly) {
  auto local = std::make_unique<Scene>();
  local->GetTimeSettings().fixedDeltaTime = kStep;
  local->Start();
  SceneObject& ground = local->CreateObject("ground");
  ground.AddComponent<BoxCollider>().size = vec3(10.0f, 1.0f, 10.0f);
  SceneObject& ball = local->CreateObject("ball");
  ball.GetTransform().SetPosition(vec3(0.0f, 1.0f, 0.0f));
  ball.AddComponent<RigidBody>();
  SceneObject& child = local->CreateObject("child", &ball.GetTransform());
  child.AddComponent<SphereCollider>().isTrigger = true;
  ball.AddComponent<SphereCollider>();
  local->StepFrames(20, kStep);
  // Destroying the ball also takes its child, so its body and two sphere colliders go and just the
  // ground's box is left to count.
  local->Destroy(ball);
  local->StepFrames(1, kStep);
  EXPECT_EQ(local->GetSystem<PhysicsWorld>().BodyCount(), 0);
  EXPECT_EQ(local->GetSystem<PhysicsWorld>().ColliderCount(), 1);
  local.reset();
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsTest, CapsuleBodyRestsOnAMeshCollider) {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
  // Both triangles are wound so that their normals point up, towards the falling capsule.
  mesh->indices = {0, 2, 3, 0, 3, 1};
  SceneObject& road = scene.CreateObject("road");
  road.AddComponent<MeshCollider>().sharedMesh = mesh;
  SceneObject& penguin = scene.CreateObject("penguin");
  penguin.GetTransform().SetPosition(vec3(0.0f, 2.0f, 0.0f));
  RigidBody& body = penguin.AddComponent<RigidBody>();
  SceneObject& child = scene.CreateObject("collider", &penguin.GetTransform());
  child.AddComponent<CapsuleCollider>();
  // The probe sits on the body's object, not on the child that holds the capsule. The expected
  // rest height of 1 is half the length of an upright default capsule.
  PhysicsProbe& probe = penguin.AddComponent<PhysicsProbe>();
  Step(100);
  EXPECT_NEAR(body.GetPosition().y, 1.0f, 0.05f);
  EXPECT_EQ(probe.contacts.size(), 1u);
}

}  // namespace
}  // namespace engine::test
