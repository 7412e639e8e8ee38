/*
 * Checks that ShortestRotation(to, from) gives the rotation that, multiplied on the left of from,
 * yields to by the shorter way round.
 */
#include "game/penguin/QuaternionUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::quat;
using engine::vec3;
namespace Math = engine::Math;

// Expects unit quaternions, for which the absolute dot product is the cosine of half the angle
// between them. The tolerance of 1e-5 therefore lets through about half a degree.
void ExpectSameRotation(quat a, quat b) {
  // q and -q are the same orientation.
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  EXPECT_NEAR(dot, 1.0f, 1e-5f);
}

TEST(QuaternionUtil, TurnsFromIntoToTheShortWay) {
  const quat pairs[][2] = {
      {Math::Euler(vec3(10, 20, 30)), Math::Euler(vec3(-40, 170, 5))},
      {Math::Euler(vec3(0, 179, 0)), Math::Euler(vec3(0, -179, 0))},
      {Math::Euler(vec3(89, 0, 0)), Math::Identity},
      {Math::Euler(vec3(5, 5, 5)), Math::Euler(vec3(5, 5, 5))},
  };
  for (const auto& pair : pairs) {
    const quat r = QuaternionUtil::ShortestRotation(pair[0], pair[1]);
    ExpectSameRotation(r * pair[1], pair[0]);
    // This check pins the short way, since the one above accepts either sign. A w of at least 0
    // means a turn of at most 180 degrees: from -179 to 179 it is 2 degrees, not 358.
    EXPECT_GE(r.w, 0.0f);
  }
}

TEST(QuaternionUtil, EitherSignOfFromGivesTheSameRotation) {
  const quat to = Math::Euler(vec3(0, 150, 0));
  const quat from = Math::Euler(vec3(0, -100, 0));
  const quat a = QuaternionUtil::ShortestRotation(to, from);
  const quat b = QuaternionUtil::ShortestRotation(to, -from);
  EXPECT_NEAR(a.x, b.x, 1e-6f);
  EXPECT_NEAR(a.y, b.y, 1e-6f);
  EXPECT_NEAR(a.z, b.z, 1e-6f);
  EXPECT_NEAR(a.w, b.w, 1e-6f);
  // 150 - (-100) = 250 degrees one way, 110 the short way.
  float degrees = 0.0f;
  vec3 axis;
  Math::ToAngleAxis(a, degrees, axis);
  EXPECT_NEAR(degrees, 110.0f, 1e-3f);
}

TEST(QuaternionUtil, EqualRotationsGiveIdentity) {
  const quat q = Math::Euler(vec3(33, -12, 70));
  const quat r = QuaternionUtil::ShortestRotation(q, q);
  EXPECT_NEAR(r.w, 1.0f, 1e-6f);
  EXPECT_NEAR(glm::length(vec3(r.x, r.y, r.z)), 0.0f, 1e-6f);
}

}  // namespace
