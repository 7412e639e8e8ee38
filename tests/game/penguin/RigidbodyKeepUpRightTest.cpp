/*
 * Checks the balancing torque first as a plain calculation, then through a stepped rig.
 * StabilizingAcceleration takes the current rotation, the wanted one, the spin, a strength and a
 * damping factor. The expected torque is the turn back in radians times the strength, less the
 * spin times the damping. The last test passes the same two factors in through the tuning and
 * reads the torque as the angular velocity gained in one step.
 */
#include "game/penguin/RigidbodyKeepUpRight.h"

#include <gtest/gtest.h>

#include <numbers>

#include "PenguinRig.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::quat;
using engine::vec3;
namespace Math = engine::Math;

constexpr float kPi = std::numbers::pi_v<float>;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(RigidbodyKeepUpRight, BodyInTheWantedOrientationAndStillGetsNoTorque) {
  const quat q = Math::Euler(vec3(10.0f, 20.0f, 0.0f));
  ExpectNear(RigidbodyKeepUpRight::StabilizingAcceleration(q, q, vec3(0.0f), 25.0f, 1.0f), vec3(0.0f));
}

TEST(RigidbodyKeepUpRight, QuarterTurnAboutUpGetsStrengthTimesHalfPiBackTowardForward) {
  // Turned so its nose points along +x; the road runs along +z: turn back about -y.
  const quat turned = Math::Euler(vec3(0.0f, 90.0f, 0.0f));
  const vec3 torque = RigidbodyKeepUpRight::StabilizingAcceleration(turned, Math::Identity, vec3(0.0f), 25.0f, 1.0f);
  ExpectNear(torque, vec3(0.0f, -25.0f * kPi / 2.0f, 0.0f));
  // Applied for a moment, it brings the nose from +x toward +z.
  const quat nudged = Math::AngleAxis(glm::length(torque) * 0.01f, glm::normalize(torque)) * turned;
  // The nudge is 39.27 × 0.01 = 0.39 radians, about 22 degrees, enough to give the nose a clear +z
  // part.
  EXPECT_GT((nudged * Math::Forward).z, 0.0f);
}

TEST(RigidbodyKeepUpRight, SpinAtTheWantedOrientationIsDamped) {
  const vec3 spin(0.5f, -2.0f, 1.0f);
  ExpectNear(RigidbodyKeepUpRight::StabilizingAcceleration(Math::Identity, Math::Identity, spin, 25.0f, 3.0f),
             -3.0f * spin);
}

TEST(RigidbodyKeepUpRight, OppositeSignsOfTheSameRotationGiveTheSameTorque) {
  const quat q = Math::Euler(vec3(30.0f, 200.0f, -15.0f));
  const quat target = Math::Euler(vec3(0.0f, 10.0f, 0.0f));
  ExpectNear(RigidbodyKeepUpRight::StabilizingAcceleration(q, target, vec3(0.2f), 25.0f, 1.0f),
             RigidbodyKeepUpRight::StabilizingAcceleration(-q, target, vec3(0.2f), 25.0f, 1.0f));
}

TEST(RigidbodyKeepUpRight, TurnsTheBodyTowardTheRoadFrameEachStep) {
  PenguinData tuning = PenguinRig::Tuning();
  tuning.springStrength = 25.0f;
  tuning.springDamper = 1.0f;
  PenguinRig rig(tuning);
  rig.Body().SetRotation(Math::Euler(vec3(0.0f, 90.0f, 0.0f)));
  rig.Steps(1);
  // From rest the damping adds nothing, so one step gives -39.27 × 0.02, about -0.785 rad/s about
  // y.
  ExpectNear(rig.Body().GetAngularVelocity(), vec3(0.0f, -25.0f * kPi / 2.0f * PenguinRig::Step, 0.0f), 1e-3f);

  // With balancing stopped, neither spring nor damping may act. The spin stays constant only
  // because the rig also sets the angular drag to 0.
  rig.parts.keepUpRight->StopBalancing();
  const vec3 before = rig.Body().GetAngularVelocity();
  rig.Steps(1);
  ExpectNear(rig.Body().GetAngularVelocity(), before, 1e-4f);
}

}  // namespace
