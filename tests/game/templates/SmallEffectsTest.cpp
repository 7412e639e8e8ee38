/*
 * Checks small visual components that change a transform or a sprite from frame to frame: shaking,
 * a spreading wave, rotation, floating and a measured walking speed. Each test builds its own
 * object in the shared fixture's scene, plays a chosen number of frames and compares the pose with
 * the value for that time. Frame lengths are picked so that the elapsed time is easy to work out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/templates/FloatingAnimation.h"
#include "game/templates/HumanoidAnimationController.h"
#include "game/templates/Rotator.h"
#include "game/templates/ShakeableTransform.h"
#include "game/templates/SpriteWaveEffect.h"

namespace {

using engine::vec3;
namespace Math = engine::Math;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SmallEffectsTest : public ::testing::Test {
 protected:
  SmallEffectsTest() { scene.GetLog().SetEcho(false); }
  void Frames(int count, float seconds = 1.0f / 60.0f) { scene.StepFrames(count, seconds); }
  engine::Scene scene;
};

TEST_F(SmallEffectsTest, TraumaShakeDecaysQuadraticallyToRest) {
  auto& shake = scene.CreateObject("Rig").AddComponent<ShakeableTransform>();
  scene.Start();
  shake.AddBigTrauma();
  shake.AddBigTrauma();
  // Two big traumas together would exceed 1, so the sum is cut to the upper limit.
  EXPECT_EQ(shake.trauma, 1.0f);
  Frames(20);  // a third of a second at 1.5 per second
  // 20 frames are 1/3 s, and 1/3 x 1.5 = 0.5 has been lost. With an exponent of 2 the shake is
  // then down to 0.5 x 0.5 = 0.25 of its strength.
  EXPECT_NEAR(shake.trauma, 0.5f, 1e-4f);
  EXPECT_NEAR(std::pow(shake.trauma, shake.traumaExponent), 0.25f, 1e-4f);
  Frames(20);
  EXPECT_NEAR(shake.trauma, 0.0f, 1e-5f);
  // One more frame that begins with no trauma left, after which the transform has to be exactly
  // back at its rest pose.
  Frames(1);
  ExpectNear(shake.GetTransform().GetLocalPosition(), vec3(0.0f), 1e-6f);
  EXPECT_NEAR(Math::Angle(shake.GetTransform().GetLocalRotation(), Math::Identity), 0.0f, 1e-4f);
  // Negative stress cannot push trauma below zero; otherwise the two additions below would not
  // reach 0.9.
  shake.InduceStress(-3.0f);
  EXPECT_EQ(shake.trauma, 0.0f);
  shake.AddSmallTrauma();
  shake.AddMiddleTrauma();
  EXPECT_NEAR(shake.trauma, 0.9f, 1e-6f);
}

TEST_F(SmallEffectsTest, AShakeStaysWithinItsLimitsAndAveragesNearZero) {
  auto& shake = scene.CreateObject("Rig").AddComponent<ShakeableTransform>();
  scene.Start();
  vec3 sum(0.0f);
  constexpr int kFrames = 600;
  for (int i = 0; i < kFrames; ++i) {
    // Topped up before every frame so that the shake stays at full strength for all 600 frames (10
    // s) instead of decaying.
    shake.InduceStress(1.0f);
    Frames(1);
    const vec3 p = shake.GetTransform().GetLocalPosition();
    // 0.5 is the furthest the shake may move along one axis. The mean must lie much closer to
    // zero, so that a long shake does not push the object to one side.
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::fabs(p[axis]), 0.5f);
    sum += p;
  }
  const vec3 mean = sum / static_cast<float>(kFrames);
  for (int axis = 0; axis < 3; ++axis) EXPECT_LT(std::fabs(mean[axis]), 0.08f) << axis;
}

TEST_F(SmallEffectsTest, SpriteWaveOutlinesTheFootprintGrowsAndSwitchesOff) {
  engine::SceneObject& crate = scene.CreateObject("Crate");
  crate.GetTransform().SetPosition(vec3(3.0f, 0.0f, 1.0f));
  // The box measures 2 by 4 on the ground, with a height of 1 that must not influence the outline.
  auto& target = crate.AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(vec3(2.0f, 1.0f, 4.0f), engine::vec4(1.0f))));
  engine::SceneObject& effectObject = scene.CreateObject("Wave");
  engine::SceneObject& sprite = scene.CreateObject("Sprite", &effectObject.GetTransform());
  auto& spriteRenderer = sprite.AddComponent<engine::SpriteRenderer>();
  engine::SceneObject& mask = scene.CreateObject("Mask", &effectObject.GetTransform());
  auto& wave = effectObject.AddComponent<SpriteWaveEffect>();
  wave.SetParts(&spriteRenderer, &sprite, &mask);
  wave.SetColors(engine::vec4(1.0f), engine::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  wave.SetTarget(&target);
  scene.Start();
  // Switched off after the start, so that Show has to switch it on again itself.
  effectObject.SetActive(false);

  wave.Show();
  EXPECT_TRUE(effectObject.IsActiveSelf());
  ExpectNear(effectObject.GetTransform().GetPosition(), vec3(3.0f, 0.0f, 1.0f));
  // The outline is 0.6 larger than the footprint in both directions, 2 + 0.6 and 4 + 0.6, while
  // the mask covers the footprint itself. The depth along z goes into the sprite's y scale.
  ExpectNear(sprite.GetTransform().GetLocalScale(), vec3(2.6f, 4.6f, 1.0f));
  ExpectNear(mask.GetTransform().GetLocalScale(), vec3(2.0f, 4.0f, 1.0f));
  EXPECT_EQ(spriteRenderer.GetColor(), engine::vec4(1.0f));
  Frames(30);
  EXPECT_GT(effectObject.GetTransform().GetLocalScale().x, 1.0f);
  EXPECT_LT(effectObject.GetTransform().GetLocalScale().x, 1.1f);
  // 61 frames in all, just over one second, so the effect has ended: scale and colour are at their
  // final values and the object is off.
  Frames(31);
  EXPECT_FALSE(effectObject.IsActiveSelf());
  ExpectNear(effectObject.GetTransform().GetLocalScale(), vec3(1.1f));
  EXPECT_EQ(spriteRenderer.GetColor(), engine::vec4(0.0f, 0.0f, 1.0f, 0.0f));

  // Without a target there is nothing to outline, so the effect stays off.
  wave.Show(nullptr);
  EXPECT_FALSE(effectObject.IsActiveSelf());
}

TEST_F(SmallEffectsTest, RotatorSpinsAgainstItsAngleOnlyOnceGivenASpeed) {
  auto& rotator = scene.CreateObject("Fan").AddComponent<Rotator>();
  scene.Start();
  Frames(30);
  // Compared exactly: with the initial speed the rotator must not turn even slightly.
  EXPECT_EQ(rotator.GetTransform().GetLocalRotation(), Math::Identity);
  rotator.speedFactor = 90.0f;
  Frames(60);  // -90 degrees about y in one second
  ExpectNear(rotator.GetTransform().Forward(), -Math::Right);
}

TEST_F(SmallEffectsTest, FloatingAnimationGoesBackAndForthForever) {
  engine::SceneObject& buoy = scene.CreateObject("Buoy");
  buoy.GetTransform().SetLocalPosition(vec3(1.0f, 2.0f, 3.0f));
  buoy.AddComponent<FloatingAnimation>().SetMotion(Math::Up, 0.5f, 0.5f, engine::Ease::Linear);
  scene.Start();
  // Frames of 1/16 s; the tween starts counting from the frame after its first.
  Frames(1 + 8, 0.0625f);
  ExpectNear(buoy.GetTransform().GetLocalPosition(), vec3(1.0f, 2.5f, 3.0f));
  Frames(8, 0.0625f);
  ExpectNear(buoy.GetTransform().GetLocalPosition(), vec3(1.0f, 2.0f, 3.0f));
  // A full cycle is 16 frames, 8 up and 8 back. Five cycles return to y = 2 and four more frames
  // are half of the way up, 2 + 0.25. A frame of 1/16 s is exact in binary, so the long run adds
  // no rounding error.
  Frames(16 * 5 + 4, 0.0625f);
  ExpectNear(buoy.GetTransform().GetLocalPosition(), vec3(1.0f, 2.25f, 3.0f));
}

TEST_F(SmallEffectsTest, HumanoidSpeedWithoutABodyIsItsOwnMovement) {
  engine::SceneObject& walker = scene.CreateObject("Walker");
  auto& controller = walker.AddComponent<HumanoidAnimationController>();
  scene.Start();
  Frames(10);
  EXPECT_EQ(controller.GetSpeed(), 0.0f);
  walker.GetTransform().Translate(vec3(0.0f, 0.0f, 0.125f));
  Frames(1, 0.0625f);
  // 0.125 units in 0.0625 s is a speed of 2.
  EXPECT_NEAR(controller.GetSpeed(), 2.0f, 1e-4f);
  scene.GetTimeSettings().timeScale = 0.0f;  // a paused frame keeps the last speed
  // Scaled time stands still in this frame, so a speed worked out as distance over time would have
  // to divide by zero.
  Frames(1);
  EXPECT_NEAR(controller.GetSpeed(), 2.0f, 1e-4f);
}

}  // namespace
