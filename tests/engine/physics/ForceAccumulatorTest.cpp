/*
 * Checks the arithmetic that turns accumulated forces and torques into new velocities, without a
 * scene or a world. Additions go in with a mode, and the step functions then take the current
 * velocity and return the next one: the change is added first, then the sum is divided by one plus
 * drag times step. Sums stay in place until they are cleared.
 */
#include "engine/physics/ForceAccumulator.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr float kDeltaTime = 0.1f;
constexpr float kInverseMass = 0.5f;
constexpr float kDrag = 0.5f;
constexpr float kAngularDrag = 2.0f;
const vec3 kVelocity(1.0f, -2.0f, 0.5f);
const vec3 kAngularVelocity(0.2f, 0.0f, -0.4f);
const vec3 kLinear(3.0f, 1.0f, -2.0f);
const vec3 kAngular(1.0f, -1.0f, 2.0f);
// A turned body's inverse inertia is not diagonal; symmetric as every inertia tensor is.
const glm::mat3 kInverseInertia(2.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.25f, 0.0f, 0.25f, 4.0f);

void ExpectNear(vec3 actual, vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct ModeCase {
  ForceMode mode;
  vec3 linearChange;   // Δv from kLinear, before drag
  vec3 angularChange;  // Δω from kAngular, before drag
};

class ForceAccumulatorModeTest : public ::testing::TestWithParam<ModeCase> {};

// For Force along x the change is 3 * 0.5 * 0.1 = 0.15, and the result is (1 + 0.15) / 1.05, about
// 1.095. Impulse leaves out the step and gives a change of 1.5.
TEST_P(ForceAccumulatorModeTest, EachModeScalesByMassInertiaAndStepAsItSays) {
  const ModeCase& c = GetParam();
  ForceAccumulator added;
  added.AddForce(kLinear, c.mode);
  added.AddTorque(kAngular, c.mode);
  ExpectNear(added.StepVelocity(kVelocity, kInverseMass, vec3(0.0f), kDrag, kDeltaTime),
             (kVelocity + c.linearChange) / (1.0f + kDrag * kDeltaTime));
  ExpectNear(added.StepAngularVelocity(kAngularVelocity, kInverseInertia, kAngularDrag, kDeltaTime),
             (kAngularVelocity + c.angularChange) / (1.0f + kAngularDrag * kDeltaTime));
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceAccumulatorModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, kLinear* kInverseMass* kDeltaTime,
                                                    kInverseInertia* kAngular* kDeltaTime},
                                           ModeCase{ForceMode::Acceleration, kLinear* kDeltaTime, kAngular* kDeltaTime},
                                           ModeCase{ForceMode::Impulse, kLinear* kInverseMass,
                                                    kInverseInertia* kAngular},
                                           ModeCase{ForceMode::VelocityChange, kLinear, kAngular}));

TEST(ForceAccumulatorTest, AdditionsSumUntilClearedAndGravityActsOverTheStep) {
  const vec3 gravity(0.0f, -10.0f, 0.0f);
  ForceAccumulator added;
  added.AddForce(kLinear, ForceMode::VelocityChange);
  added.AddForce(kLinear, ForceMode::VelocityChange);
  added.AddTorque(kAngular, ForceMode::Impulse);
  ExpectNear(added.StepVelocity(vec3(0.0f), kInverseMass, gravity, 0.0f, kDeltaTime),
             2.0f * kLinear + gravity * kDeltaTime);

  // Clearing drops the torque as well, which was added above but not yet stepped. Gravity is an
  // argument of the step and so still acts.
  added.Clear();
  ExpectNear(added.StepVelocity(kVelocity, kInverseMass, gravity, 0.0f, kDeltaTime), kVelocity + gravity * kDeltaTime);
  ExpectNear(added.StepAngularVelocity(kAngularVelocity, kInverseInertia, 0.0f, kDeltaTime), kAngularVelocity);
}

}  // namespace
}  // namespace engine::test
