/*
 * Checks how a rigid body moves: force modes, gravity, drag, centre of mass, limits, constraints,
 * kinematic motion and its link to the transform. Additions are queued and take effect when the
 * world advances, while setters for velocity and position show at once. Tests of pure motion
 * switch gravity off first, so that the expected numbers follow from the inputs and the 0.02 s
 * step alone.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// The parameter is the body's mass.
class RigidBodyForceTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(RigidBodyForceTest, VelocityChangeAndAccelerationIgnoreMass) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f), GetParam());
  body.SetVelocity(vec3(1.0f, 2.0f, 3.0f));
  body.AddForce(vec3(0.5f, 0.0f, -1.0f), ForceMode::VelocityChange);
  body.AddForce(vec3(10.0f, -5.0f, 0.0f), ForceMode::Acceleration);
  Step();
  // For x this is 1 + 0.5 + 10 * 0.02 = 1.7 whatever the mass: the velocity change counts in full,
  // the acceleration for one step.
  const vec3 expected = vec3(1.0f, 2.0f, 3.0f) + vec3(0.5f, 0.0f, -1.0f) + vec3(10.0f, -5.0f, 0.0f) * kStep;
  EXPECT_NEAR(body.GetVelocity().x, expected.x, 1e-5f);
  EXPECT_NEAR(body.GetVelocity().y, expected.y, 1e-5f);
  EXPECT_NEAR(body.GetVelocity().z, expected.z, 1e-5f);
}

TEST_P(RigidBodyForceTest, ForceAndImpulseDivideByMass) {
  World().SetGravity(vec3(0.0f));
  const float mass = GetParam();
  RigidBody& body = Ball("ball", vec3(0.0f), mass);
  body.AddForce(vec3(4.0f, 0.0f, 0.0f), ForceMode::Force);
  body.AddForce(vec3(0.0f, 0.0f, 2.0f), ForceMode::Impulse);
  Step();
  // With a mass of 80 the force gives 4 / 80 * 0.02 = 0.001, while the impulse below gives 2 / 80
  // = 0.025 because it is not scaled by the step.
  EXPECT_NEAR(body.GetVelocity().x, 4.0f / mass * kStep, 1e-5f);
  EXPECT_NEAR(body.GetVelocity().z, 2.0f / mass, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Masses, RigidBodyForceTest, ::testing::Values(0.25f, 1.0f, 80.0f));

// Adds a velocity change in its physics step and reads the velocity back at once.
class AddAndRead : public Component {
 public:
  // Has to be set before the first step, since FixedUpdate uses it without a check.
  RigidBody* body = nullptr;
  std::vector<float> readsBefore, readsAfter;
  void FixedUpdate() override {
    readsBefore.push_back(body->GetVelocity().x);
    body->AddForce(vec3(1.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
    body->AddForce(vec3(50.0f, 0.0f, 0.0f), ForceMode::Acceleration);
    readsAfter.push_back(body->GetVelocity().x);
  }
};

TEST_F(PhysicsTest, AdditionsAreInvisibleUntilTheWorldAdvances) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f));
  auto& adder = body.GetSceneObject().AddComponent<AddAndRead>();
  adder.body = &body;
  Step(3);
  ASSERT_EQ(adder.readsAfter.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(adder.readsAfter[i], adder.readsBefore[i]);
    // One step adds 1 + 50 * 0.02 = 2, so the reads before the additions are 0, 2 and 4: what was
    // queued in one step shows in the next.
    EXPECT_NEAR(adder.readsBefore[i], i * 2.0f, 1e-4f);
  }
}

TEST_F(PhysicsTest, GravityAccelaratesOnlyBodiesThatUseIt) {
  RigidBody& falling = Ball("falling", vec3(0.0f));
  // Five units to the side, so the two balls never touch.
  RigidBody& floating = Ball("floating", vec3(5.0f, 0.0f, 0.0f));
  floating.SetUseGravity(false);
  Step(10);
  EXPECT_NEAR(falling.GetVelocity().y, -9.81f * 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(floating.GetVelocity().y, 0.0f);
  EXPECT_LT(falling.GetTransform().GetPosition().y, -0.1f);
}

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// A drag of 1 divides by 1.02 in each step and leaves about 0.37 of the speed after 50 steps; a
// drag of 25 divides by 1.5 and leaves almost nothing. Dividing cannot reverse the velocity,
// however large the drag.
TEST_P(DragTest, EachStepDividesVelocityByOnePlusDragTimesStep) {
  World().SetGravity(vec3(0.0f));
  const float drag = GetParam();
  RigidBody& body = Ball("ball", vec3(0.0f));
  body.SetDrag(drag);
  body.SetAngularDrag(drag);
  body.SetVelocity(vec3(10.0f, 0.0f, 0.0f));
  body.SetAngularVelocity(vec3(0.0f, 5.0f, 0.0f));
  Step(50);
  const float factor = std::pow(1.0f / (1.0f + drag * kStep), 50.0f);
  EXPECT_NEAR(body.GetVelocity().x, 10.0f * factor, 1e-4f);
  EXPECT_NEAR(body.GetAngularVelocity().y, 5.0f * factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest, ::testing::Values(0.0f, 1.0f, 25.0f));

TEST_F(PhysicsTest, StunDragStopsASlidingBodyWithinOneSecond) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f));
  body.SetVelocity(vec3(0.0f, 0.0f, 30.0f));
  body.SetDrag(25.0f);
  Step(50);
  EXPECT_LT(glm::length(body.GetVelocity()), 1e-3f);
}

TEST_F(PhysicsTest, BodyTurnsAboutItsCentreOfMass) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f));
  body.SetAngularDrag(0.0f);
  body.SetCenterOfMass(vec3(0.0f, -1.0f, 0.0f));
  // Shifting the centre of mass changes what the body turns about, not where its object stands.
  EXPECT_EQ(body.GetTransform().GetPosition(), vec3(0.0f));
  EXPECT_NEAR(glm::distance(body.GetWorldCenterOfMass(), vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-6f);
  const float speed = 2.0f;  // rad/s about world z
  body.SetAngularVelocity(vec3(0.0f, 0.0f, speed));
  Step(25);
  // 2 rad/s over 25 steps of 0.02 s is 1 radian, which puts the origin near (-0.84, -0.46, 0).
  const float angle = speed * 25 * kStep;
  // The origin swings on a unit circle about the fixed centre of mass.
  const vec3 expected = vec3(0.0f, -1.0f, 0.0f) + vec3(-std::sin(angle), std::cos(angle), 0.0f);
  EXPECT_NEAR(glm::distance(body.GetTransform().GetPosition(), expected), 0.0f, 2e-3f);
  EXPECT_NEAR(glm::distance(body.GetWorldCenterOfMass(), vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, CentreOfMassOffsetAddsParallelAxisInertia) {
  RigidBody& body = Ball("ball", vec3(0.0f), 2.0f);
  const vec3 centred = body.GetInertiaTensor();
  // A solid sphere has 2/5 * m * r², here 0.4 * 2 * 0.25 = 0.2.
  EXPECT_NEAR(centred.x, 0.4f * 2.0f * 0.25f, 1e-5f);
  body.SetCenterOfMass(vec3(0.0f, -1.0f, 0.0f));
  // The offset of 1 along y adds m * d² = 2 about x and z. The y axis still passes through the
  // sphere's centre, so its value does not change.
  EXPECT_NEAR(body.GetInertiaTensor().x, centred.x + 2.0f, 1e-5f);
  EXPECT_NEAR(body.GetInertiaTensor().y, centred.y, 1e-5f);
  EXPECT_NEAR(body.GetInertiaTensor().z, centred.z + 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, AngularSpeedIsLimited) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f));
  body.AddTorque(vec3(0.0f, 100.0f, 0.0f), ForceMode::VelocityChange);
  Step();
  // The limit is 7 rad/s unless a body sets its own.
  EXPECT_NEAR(glm::length(body.GetAngularVelocity()), 7.0f, 1e-4f);
  body.SetMaxAngularVelocity(50.0f);
  body.AddTorque(vec3(0.0f, 100.0f, 0.0f), ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(glm::length(body.GetAngularVelocity()), 50.0f, 1e-3f);
}

// Friction spins a ball that slides fast along the ground within the step itself;
// the limit holds after the step too.
TEST_F(PhysicsTest, AngularSpeedStaysLimitedWhenContactsSpinTheBody) {
  Box("ground", vec3(0.0f, -0.5f, 0.0f), vec3(200.0f, 1.0f, 200.0f));
  RigidBody& ball = Ball("ball", vec3(0.0f, 0.5f, 0.0f));
  ball.SetAngularDrag(0.0f);
  // At radius 0.5, rolling at just 10 units/s would need 20 rad/s, so friction at this speed
  // drives the spin well past the limit unless it is held back.
  ball.SetVelocity(vec3(40.0f, 0.0f, 0.0f));
  float fastest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    Step();
    fastest = std::max(fastest, glm::length(ball.GetAngularVelocity()));
    EXPECT_LE(glm::length(ball.GetAngularVelocity()), 7.0f + 1e-4f) << "step " << i;
  }
  // Without this the test would also pass on a ball that never turned.
  EXPECT_GT(fastest, 1.0f);  // the contact does spin it
}

TEST_F(PhysicsTest, PointVelocityAddsTheTurnAboutTheCentreOfMass) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f, 2.0f, 0.0f));
  body.SetCenterOfMass(vec3(0.0f, -1.0f, 0.0f));
  body.SetVelocity(vec3(1.0f, 0.0f, 0.0f));
  body.SetAngularVelocity(vec3(0.0f, 0.0f, 2.0f));
  // The centre of mass is at (0, 1, 0): a point 1 above it moves back at 2 units/s.
  EXPECT_NEAR(glm::distance(body.GetPointVelocity(vec3(0.0f, 2.0f, 0.0f)), vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
  // This point lies on the axis of rotation through the centre of mass, so the turn adds nothing
  // and the linear velocity remains.
  EXPECT_NEAR(glm::distance(body.GetPointVelocity(vec3(0.0f, 1.0f, 3.0f)), vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f));
  // Flags combine with a bitwise or. The free x axis has to keep moving, at 1 unit/s for 5 steps,
  // or 0.1 units.
  body.SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation);
  body.AddForce(vec3(1.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
  body.AddTorque(vec3(3.0f, 3.0f, 3.0f), ForceMode::VelocityChange);
  Step(5);
  EXPECT_NEAR(body.GetTransform().GetPosition().x, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, 0.0f);
  EXPECT_EQ(body.GetAngularVelocity(), vec3(0.0f));
}

TEST_F(PhysicsTest, TransformFollowsBodyAndMovingTheTransformMovesTheBody) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f));
  body.SetVelocity(vec3(0.0f, 0.0f, 5.0f));
  Step(10);
  EXPECT_NEAR(body.GetTransform().GetPosition().z, 1.0f, 1e-4f);

  // The body takes over the new place in the next step and keeps its velocity, so that step
  // carries it on from z = 0 to 0.1.
  body.GetTransform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
  Step();
  EXPECT_NEAR(body.GetPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(body.GetPosition().z, 0.1f, 1e-4f);
  EXPECT_NEAR(body.GetVelocity().z, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, SetPositionIsImmediateAndMovePositionWaitsForTheStep) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("ball", vec3(0.0f));
  body.SetPosition(vec3(1.0f, 2.0f, 3.0f));
  body.SetRotation(Math::Euler(vec3(0.0f, 90.0f, 0.0f)));
  EXPECT_EQ(body.GetTransform().GetPosition(), vec3(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(body.GetPosition().z, 3.0f, 1e-5f);
  EXPECT_NEAR(Math::Angle(body.GetRotation(), Math::Euler(vec3(0.0f, 90.0f, 0.0f))), 0.0f, 0.05f);

  body.MovePosition(vec3(5.0f, 0.0f, 0.0f));
  // The target is only stored so far; the body still reads the place set above.
  EXPECT_NEAR(body.GetPosition().x, 1.0f, 1e-5f);
  Step();
  EXPECT_NEAR(body.GetTransform().GetPosition().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndSweepsToItsTarget) {
  RigidBody& body = Ball("ball", vec3(0.0f));
  body.SetKinematic(true);
  body.AddForce(vec3(100.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
  Step(5);
  EXPECT_EQ(body.GetTransform().GetPosition(), vec3(0.0f));
  body.MovePosition(vec3(0.0f, 0.0f, 1.0f));
  Step();
  EXPECT_NEAR(body.GetTransform().GetPosition().z, 1.0f, 1e-5f);
  // A kinematic body reports the speed of its sweep: 1 unit in one step of 0.02 s is 50 units/s.
  EXPECT_NEAR(body.GetVelocity().z, 1.0f / kStep, 1e-2f);
}

// Not a number and both infinities go through each call in turn. The captured log is cleared
// before every call, so a missing warning and a repeated one both fail.
TEST_F(PhysicsTest, NonFiniteInputIsRefusedWithOneWarningNamingTheBody) {
  World().SetGravity(vec3(0.0f));
  RigidBody& body = Ball("Penguin7", vec3(0.0f));
  body.SetVelocity(vec3(1.0f, 0.0f, 0.0f));
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*call)(RigidBody&, float);
  };
  const Case cases[] = {
      {"force", [](RigidBody& b, float x) { b.AddForce(vec3(x, 0.0f, 0.0f)); }},
      {"velocity change", [](RigidBody& b, float x) { b.AddForce(vec3(0.0f, x, 0.0f), ForceMode::VelocityChange); }},
      {"torque", [](RigidBody& b, float x) { b.AddTorque(vec3(0.0f, 0.0f, x)); }},
      {"velocity", [](RigidBody& b, float x) { b.SetVelocity(vec3(x)); }},
      {"angular velocity", [](RigidBody& b, float x) { b.SetAngularVelocity(vec3(x)); }},
      {"position", [](RigidBody& b, float x) { b.SetPosition(vec3(0.0f, x, 0.0f)); }},
      {"move position", [](RigidBody& b, float x) { b.MovePosition(vec3(x)); }},
      {"rotation", [](RigidBody& b, float x) { b.SetRotation(quat(x, 0.0f, 0.0f, 0.0f)); }},
      {"centre of mass", [](RigidBody& b, float x) { b.SetCenterOfMass(vec3(x)); }},
  };
  for (const Case& c : cases) {
    for (float bad : {nan, inf, -inf}) {
      scene.GetLog().ClearCaptured();
      c.call(body, bad);
      const auto warnings = scene.GetLog().Messages(LogLevel::Warning);
      ASSERT_EQ(warnings.size(), 1u) << c.what;
      EXPECT_NE(warnings[0].find("Penguin7"), std::string::npos) << c.what;
    }
  }
  // The step would apply anything wrongly queued. The body must move on at its old velocity of 1,
  // which is 0.02 units, with no spin and no jump to a refused target.
  Step();
  EXPECT_NEAR(body.GetVelocity().x, 1.0f, 1e-5f);
  EXPECT_EQ(body.GetAngularVelocity(), vec3(0.0f));
  EXPECT_NEAR(glm::distance(body.GetPosition(), vec3(0.02f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
