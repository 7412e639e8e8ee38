/*
 * Gives a body one velocity per case, steps a single frame and compares the emission rate that
 * SpeedLines has set on the particle system.
 */
#include "game/camera/SpeedLines.h"

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace {

using engine::vec3;

struct SpeedCase {
  vec3 velocity;
  float rate;
};

class SpeedLinesTest : public testing::TestWithParam<SpeedCase> {};

// Silent at snow speed, growing through ice speed to the full rate; a fall is no speed.
TEST_P(SpeedLinesTest, TheLinesRateFollowsThePenguinsSpeed) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  auto& body = scene.CreateObject("Penguin").AddComponent<engine::RigidBody>();
  // Without gravity and drag the body keeps the velocity of the case during the step.
  body.SetUseGravity(false);
  body.SetDrag(0.0f);
  auto& lines = scene.CreateObject("Lines").AddComponent<engine::ParticleSystem>();
  lines.emissionRate = 0.0f;
  auto& speedLines = scene.CreateObject("View").AddComponent<SpeedLines>();
  speedLines.SetTarget(body, lines);
  scene.Start();
  body.SetVelocity(GetParam().velocity);
  scene.StepFrames(1);
  EXPECT_NEAR(lines.emissionRate, GetParam().rate, 0.5f);
}

// The rates between the ends fit 18 per unit of horizontal speed above 12: 14.5 gives 2.5 * 18 =
// 45, and (9, 0, 12) has length 15, so 3 * 18 = 54. Counting the fall of 3 in the fourth case
// would give about 50.5, outside the tolerance.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedLinesTest,
                         testing::Values(SpeedCase{vec3(0.0f), 0.0f}, SpeedCase{vec3(0.0f, 0.0f, 10.0f), 0.0f},
                                         SpeedCase{vec3(0.0f, 0.0f, 12.0f), 0.0f},
                                         SpeedCase{vec3(0.0f, -3.0f, 14.5f), 45.0f},
                                         SpeedCase{vec3(9.0f, 0.0f, 12.0f), 54.0f},
                                         SpeedCase{vec3(0.0f, 0.0f, 30.0f), 90.0f},
                                         SpeedCase{vec3(0.0f, -30.0f, 0.0f), 0.0f}));

}  // namespace
