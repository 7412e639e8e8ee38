/*
 * Checks the rotation, angle, interpolation and damping helpers against hand-worked values and
 * against each other. Angles are in degrees, and the frame is left-handed with right on +x, up on
 * +y and forward on +z. Vectors are compared by component and rotations by their dot product.
 * Inputs that leave the answer open, such as zero vectors, opposite directions or equal ends, have
 * their expected result pinned down as well.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace {

using engine::quat;
using engine::vec3;
namespace Math = engine::Math;

constexpr float kTolerance = 1e-4f;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: q and -q are one rotation.
void ExpectSameRotation(quat actual, quat expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so a
  // tolerance of 1e-5 lets through about half a degree.
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST(Math, EulerFollowsTheWorldFrame) {
  struct Case {
    vec3 degrees;
    vec3 input;
    vec3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Math::Forward, Math::Right},   // yaw right turns forward onto +x
      {{0, 90, 0}, Math::Right, -Math::Forward},  // ...and right onto -z
      {{90, 0, 0}, Math::Forward, -Math::Up},     // pitch down turns forward onto -y
      {{0, 0, 90}, Math::Right, Math::Up},        // roll turns right onto +y
      {{0, 0, 90}, Math::Forward, Math::Forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    ExpectNear(Math::Euler(c.degrees) * c.input, c.expected);
  }
}

TEST(Math, EulerAppliesZThenXThenY) {
  const vec3 degrees(30, 50, 70);
  // The rightmost factor turns a vector first, so z comes first and y last. The three angles
  // differ and none is zero, so another order would give another rotation.
  const quat composed = Math::AngleAxis(degrees.y, Math::Up) * Math::AngleAxis(degrees.x, Math::Right) *
                        Math::AngleAxis(degrees.z, Math::Forward);
  ExpectSameRotation(Math::Euler(degrees), composed);
}

TEST(Math, EulerAnglesReadBackIn0To360) {
  struct Case {
    vec3 degrees;
    vec3 reading;
  };
  // Readings wrap into one turn: -10 comes back as 350 and 370 as 10. 89.5 lies just short of
  // straight down, where y and z could no longer be told apart.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{-10, 0, 0}, {350, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
      {{30, 50, 70}, {30, 50, 70}},     {{0, 370, 0}, {0, 10, 0}},  {{10, 200, -45}, {10, 200, 315}},
      {{89.5f, 20, 0}, {89.5f, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    const vec3 reading = Math::EulerAngles(Math::Euler(c.degrees));
    ExpectNear(reading, c.reading, 1e-2f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(reading[i], 0.0f);
      EXPECT_LT(reading[i], 360.0f);
    }
  }
}

TEST(Math, EulerAnglesAtStraightDownStillRoundTrip) {
  // x = 90 leaves y and z on one axis: the reading puts it all in y.
  const quat rotation = Math::Euler({90, 30, 20});
  const vec3 reading = Math::EulerAngles(rotation);
  EXPECT_NEAR(reading.x, 90.0f, 0.1f);
  // Only the rotation can be compared, since many pairs of y and z produce it: at x = 90, y = 30
  // with z = 20 equals y = 10 with z = 0.
  ExpectSameRotation(Math::Euler(reading), rotation);
}

TEST(Math, LookRotationMapsForwardAndUp) {
  const vec3 forward = glm::normalize(vec3(1, 0, 1));
  const quat look = Math::LookRotation(forward, Math::Up);
  ExpectNear(look * Math::Forward, forward);
  ExpectNear(look * Math::Up, Math::Up);
  ExpectNear(look * Math::Right, glm::normalize(vec3(1, 0, -1)));  // left-handed: right of (1,0,1)

  // Up is made orthogonal to forward.
  const quat tilted = Math::LookRotation(Math::Forward, glm::normalize(vec3(0, 1, 1)));
  // (0, 1, 1) leans 45 degrees towards forward; without its part along z, plain up is left.
  ExpectNear(tilted * Math::Up, Math::Up);

  // A zero forward gives no direction to look along, so the result is no turn at all.
  ExpectSameRotation(Math::LookRotation(vec3(0.0f)), Math::Identity);
  // Up parallel to forward still gives a rotation that looks along forward.
  ExpectNear(Math::LookRotation(Math::Up, Math::Up) * Math::Forward, Math::Up);
  ExpectSameRotation(Math::LookRotation(Math::Right), Math::Euler({0, 90, 0}));
}

TEST(Math, AngleAxisRoundTripsThroughToAngleAxis) {
  struct Case {
    float degrees;
    vec3 axis;
  };
  for (const Case& c : {Case{45, {0, 1, 0}}, Case{170, glm::normalize(vec3(1, 2, 3))}, Case{-60, {1, 0, 0}}}) {
    float degrees = 0;
    vec3 axis(0);
    Math::ToAngleAxis(Math::AngleAxis(c.degrees, c.axis), degrees, axis);
    // A negative angle reads back as the positive angle about the opposite axis.
    const float sign = c.degrees < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(degrees, std::fabs(c.degrees), 1e-2f);
    ExpectNear(axis, c.axis * sign);
  }
  // Starts at -1 so that the 0 expected below must have been written by the call.
  float degrees = -1;
  vec3 axis(0);
  Math::ToAngleAxis(Math::Identity, degrees, axis);
  EXPECT_EQ(degrees, 0.0f);
  EXPECT_EQ(axis, Math::Right);
  ExpectSameRotation(Math::AngleAxis(30, vec3(0)), Math::Identity);
  ExpectNear(Math::AngleAxis(90, vec3(0, 5, 0)) * Math::Forward, Math::Right);  // axis need not be unit
}

TEST(Math, AnglesBetweenRotationsAndVectors) {
  EXPECT_NEAR(Math::Angle(Math::Identity, Math::Euler({0, 90, 0})), 90.0f, 1e-2f);
  // 10 and 350 are 20 degrees apart through 0, not 340.
  EXPECT_NEAR(Math::Angle(Math::Euler({0, 10, 0}), Math::Euler({0, 350, 0})), 20.0f, 1e-2f);
  EXPECT_NEAR(Math::Angle(Math::Forward, -Math::Forward), 180.0f, 1e-3f);
  EXPECT_EQ(Math::Angle(vec3(0), Math::Forward), 0.0f);
  // The result is signed: going from 350 to 10 is +20, and back is -20.
  EXPECT_NEAR(Math::DeltaAngle(350, 10), 20.0f, 1e-4f);
  EXPECT_NEAR(Math::DeltaAngle(10, 350), -20.0f, 1e-4f);
}

TEST(Math, SlerpQuaternionsClampsAndTakesTheShortWay) {
  const quat a = Math::Euler({0, 10, 0});
  const quat b = Math::Euler({0, 350, 0});
  // Halfway between 10 and 350 is 0 on the short way; the long way would pass 180.
  ExpectSameRotation(Math::Slerp(a, b, 0.5f), Math::Identity);
  ExpectSameRotation(Math::Slerp(a, b, -1.0f), a);
  ExpectSameRotation(Math::Slerp(a, b, 2.0f), b);
  // b and -b are one rotation, but only one of them has a positive dot product with a, so Slerp
  // has to flip the other to stay on the short way.
  ExpectSameRotation(Math::Slerp(a, -b, 0.5f), Math::Identity);
  EXPECT_NEAR(glm::length(Math::Slerp(a, b, 0.3f)), 1.0f, 1e-5f);
  // A step of 30 covers part of a 90 degree turn, but a 20 degree turn ends at its target without
  // overshoot.
  ExpectSameRotation(Math::RotateTowards(Math::Identity, Math::Euler({0, 90, 0}), 30.0f), Math::Euler({0, 30, 0}));
  ExpectSameRotation(Math::RotateTowards(Math::Identity, Math::Euler({0, 20, 0}), 30.0f), Math::Euler({0, 20, 0}));
}

TEST(Math, SlerpVectorsTurnOnTheCircleAndBlendLength) {
  // The direction turns by 45 degrees while the length blends separately, from 1 and 3 to 2.
  ExpectNear(Math::Slerp(Math::Forward, Math::Right * 3.0f, 0.5f), glm::normalize(vec3(1, 0, 1)) * 2.0f);
  // Opposite vectors leave the plane of the turn open, so only the length and the right angle to
  // forward are checked.
  const vec3 half = Math::Slerp(Math::Forward, -Math::Forward, 0.5f);
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(half, Math::Forward), 0.0f, 1e-4f);
  ExpectNear(Math::Slerp(vec3(0), Math::Up * 2.0f, 0.25f), Math::Up * 0.5f);
}

TEST(Math, FromToRotationTurnsOneDirectionOntoAnother) {
  ExpectNear(Math::FromToRotation(Math::Forward, Math::Up) * Math::Forward, Math::Up);
  // Any axis at right angles serves for a half turn, so only where the vector ends up is checked.
  ExpectNear(Math::FromToRotation(Math::Right, -Math::Right) * Math::Right, -Math::Right);
  ExpectSameRotation(Math::FromToRotation(vec3(0), Math::Up), Math::Identity);
}

TEST(Math, SmoothDampApproachesWithoutOvershootAndKeepsVelocity) {
  for (float target : {10.0f, -10.0f}) {
    float current = 0.0f;
    float velocity = 0.0f;
    float previous = current;
    for (int i = 0; i < 300; ++i) {
      // Each call reads velocity and writes it back, so the same variable must be passed on from
      // frame to frame.
      current = Math::SmoothDamp(current, target, velocity, 0.3f, 1000.0f, 1.0f / 60.0f);
      // Both targets lie 10 from the start, so absolute values serve for either sign.
      ASSERT_LE(std::fabs(current), 10.0f) << "overshoot at frame " << i;
      ASSERT_GE(std::fabs(current), std::fabs(previous)) << "turned back at frame " << i;
      previous = current;
    }
    EXPECT_NEAR(current, target, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
  }
}

TEST(Math, SmoothDampRespectsMaxSpeedAndTinySmoothTime) {
  float velocity = 0.0f;
  // At a maximum speed of 2, a step of 0.1 may cover at most 0.2.
  const float after = Math::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 2.0f, 0.1f);
  EXPECT_LE(after, 2.0f * 0.1f + 1e-4f);
  velocity = 0.0f;
  EXPECT_NEAR(Math::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 1e9f, 0.1f), 1.0f, 1e-4f);

  vec3 velocity3(0.0f);
  vec3 current(0.0f);
  for (int i = 0; i < 300; ++i)
    current = Math::SmoothDamp(current, vec3(3, 0, 4), velocity3, 0.2f, 1000.0f, 1.0f / 60.0f);
  ExpectNear(current, vec3(3, 0, 4), 1e-3f);

  float angularVelocity = 0.0f;
  // From 350 the target 10 is approached as 370, 20 degrees up instead of 340 down.
  const float angle = Math::SmoothDampAngle(350.0f, 10.0f, angularVelocity, 0.2f, 1000.0f, 1.0f / 60.0f);
  EXPECT_GT(angle, 350.0f);  // goes up through 360, the short way
}

TEST(Math, ProjectionHelpers) {
  ExpectNear(Math::Project(vec3(3, 4, 0), vec3(2, 0, 0)), vec3(3, 0, 0));
  ExpectNear(Math::Project(vec3(3, 4, 0), vec3(0)), vec3(0));
  // Only a squared length below the smallest positive float counts as zero: a
  // direction whose squared length is subnormal still projects.
  const vec3 tiny = Math::Project(vec3(3, 4, 0), vec3(1e-20f, 0, 0));
  // The squared length is 1e-40, below the smallest normal float of about 1.2e-38, where fewer
  // bits are left; hence the wider tolerance.
  EXPECT_NEAR(tiny.x, 3.0f, 1e-3f);
  EXPECT_EQ(tiny.y, 0.0f);
  ExpectNear(Math::ProjectOnPlane(vec3(3, 4, 5), Math::Up), vec3(3, 0, 5));
  // A length of 1e-6 is too short to be normalised and gives the zero vector.
  ExpectNear(Math::Normalized(vec3(0, 0, 1e-6f)), vec3(0));
  // (6, 8, 0) is 10 long, so it is halved to reach the limit of 5.
  ExpectNear(Math::ClampMagnitude(vec3(6, 8, 0), 5.0f), vec3(3, 4, 0));
  // Equal ends would mean dividing by zero, so 0 is expected.
  EXPECT_EQ(Math::InverseLerp(2, 2, 5), 0.0f);
  EXPECT_EQ(Math::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(Math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

}  // namespace
