/*
 * Feeds a table of named inputs to MovementForces::Compute and compares the velocity change and
 * the acceleration it returns, component by component. Held and Released build the two basic
 * inputs on one shared road frame and surface, and With alters single fields where a case needs
 * it. The expected vectors are worked out from those fixed numbers, so a change to the surface in
 * Held shifts results throughout the table.
 */
#include "game/penguin/MovementForces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::vec3;

// Road along +z; its right vector (forward × up) is -x, so a push along -right is +x: to the right.
constexpr vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr vec3 kRight{-1.0f, 0.0f, 0.0f};

MovementForces::Input Held(vec3 velocity, bool onIce) {
  MovementForces::Input in;
  in.velocity = velocity;
  in.roadForward = kForward;
  in.roadRight = kRight;
  in.shouldMove = true;
  in.onIce = onIce;
  in.inGround = true;
  // In order: forward acceleration, forward speed limit, sideways speed limit, then the share of
  // forward and of sideways speed braked away on release. So 12 sideways is cut by 2, 35 backward
  // by 5, and a release on the ground at (4, 0, 10) loses 2 and 1.
  in.surface = {20.0f, 30.0f, 10.0f, 0.1f, 0.5f};
  return in;
}

MovementForces::Input Released(vec3 velocity, bool inGround) {
  MovementForces::Input in = Held(velocity, true);
  in.shouldMove = false;
  in.inGround = inGround;
  return in;
}

struct ForcesCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits or underscores.
  std::string name;
  MovementForces::Input input;
  vec3 velocityChange;
  vec3 acceleration;
};

class MovementForcesCases : public ::testing::TestWithParam<ForcesCase> {};

TEST_P(MovementForcesCases, AddsTheExpectedTerms) {
  const MovementForces forces = MovementForces::Compute(GetParam().input);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(forces.velocityChange[i], GetParam().velocityChange[i], 1e-4f) << "velocity change " << i;
    EXPECT_NEAR(forces.acceleration[i], GetParam().acceleration[i], 1e-4f) << "acceleration " << i;
  }
}

// Takes the input by value, so the edit works on a copy and the result can be used directly inside
// the table.
MovementForces::Input With(MovementForces::Input in, const std::function<void(MovementForces::Input&)>& edit) {
  edit(in);
  return in;
}

// The overall limit of 60 is measured along this direction only. At 70 the cut is 10, taken from
// the incoming speed and not from what sideways braking leaves.
const vec3 kDiagonal = glm::normalize(kForward + kRight);
const vec3 kAcrossDiagonal = glm::normalize(kForward - kRight);

INSTANTIATE_TEST_SUITE_P(
    Cases, MovementForcesCases,
    ::testing::Values(
        ForcesCase{"TapWithoutMoveDrivesButDoesNotSteer", Held(vec3(0.0f), true), vec3(0.0f), 20.0f * kForward},
        ForcesCase{"SlideToTheRightPushesRightScaledByTheStep",
                   With(Held(vec3(0.0f), true), [](auto& in) { in.deltaSlide = 0.1f; }), vec3(5.0f, 0.0f, 0.0f),
                   20.0f * kForward},
        ForcesCase{"SnowWithZeroAccelerationStillLoses13PercentForward",
                   With(Held(vec3(0.0f, 0.0f, 10.0f), false), [](auto& in) { in.surface.forwardAcceleration = 0; }),
                   vec3(0.0f, 0.0f, -1.3f), vec3(0.0f)},
        ForcesCase{"SnowLoses1PercentSideways", With(Held(vec3(4.0f, 0.0f, 0.0f), false), [](auto&) {}),
                   vec3(-0.04f, 0.0f, 0.0f), 20.0f * kForward},
        ForcesCase{"IceKeepsItsSpeedWhileHeld", Held(vec3(4.0f, 0.0f, 10.0f), true), vec3(0.0f), 20.0f * kForward},
        ForcesCase{"SidewaysSpeedOverTheLimitIsCutBack", Held(vec3(12.0f, 0.0f, 0.0f), true), vec3(-2.0f, 0.0f, 0.0f),
                   20.0f * kForward},
        ForcesCase{"SidewaysSpeedAtTheLimitIsKept", Held(vec3(10.0f, 0.0f, 0.0f), true), vec3(0.0f), 20.0f * kForward},
        ForcesCase{"BackwardSpeedIsLimitedLikeForward", Held(vec3(0.0f, 0.0f, -35.0f), true), vec3(0.0f, 0.0f, 5.0f),
                   20.0f * kForward},
        ForcesCase{"ReleaseInTheAirBrakesSidewaysOnly", Released(vec3(4.0f, 0.0f, 10.0f), false),
                   vec3(-2.0f, 0.0f, 0.0f), vec3(0.0f)},
        ForcesCase{"ReleaseOnTheGroundBrakesBothWays", Released(vec3(4.0f, 0.0f, 10.0f), true),
                   vec3(-2.0f, 0.0f, -1.0f), vec3(0.0f)},
        ForcesCase{"OverallLimitCutsTheDiagonalComponentTo60", Released(70.0f * kDiagonal, false),
                   // sideways braking of the -x part, then the diagonal cut
                   -0.5f * glm::dot(70.0f * kDiagonal, kRight) * kRight - 10.0f * kDiagonal, vec3(0.0f)},
        ForcesCase{"OverallLimitIgnoresSpeedAcrossTheDiagonal",
                   With(Released(70.0f * kAcrossDiagonal, false), [](auto& in) { in.surface.slowDownDragX = 0; }),
                   vec3(0.0f), vec3(0.0f)},
        ForcesCase{"OverallLimitIgnoresVerticalSpeed", Released(vec3(0.0f, -100.0f, 0.0f), true), vec3(0.0f),
                   vec3(0.0f)},
        ForcesCase{"DegenerateRoadFrameHasNoOverallLimit",
                   With(Released(vec3(0.0f, 0.0f, 100.0f), false),
                        [](auto& in) {
                          // Forward plus right is now the zero vector, which cannot be normalised
                          // into a diagonal, so the limit has to drop out.
                          in.roadRight = -kForward;
                          // With right along -z the speed of 100 also counts as sideways, and a
                          // drag of 0.5 would brake it by 50.
                          in.surface.slowDownDragX = 0;
                        }),
                   vec3(0.0f), vec3(0.0f)}),
    [](const ::testing::TestParamInfo<ForcesCase>& info) { return info.param.name; });

}  // namespace
