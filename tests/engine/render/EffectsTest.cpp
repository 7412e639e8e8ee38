#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Effects simulate without any GL context; only their drawing needs one.
TEST(ParticleSystemTest, PlayAndStopReachChildSystems) {
  Scene scene;
  SceneObject& root = scene.CreateObject("Spray");
  auto& parent = root.AddComponent<ParticleSystem>();
  parent.playOnAwake = false;
  SceneObject& childObject = scene.CreateObject("Child", &root.GetTransform());
  auto& child = childObject.AddComponent<ParticleSystem>();
  child.playOnAwake = false;
  scene.Start();
  EXPECT_FALSE(parent.IsPlaying());
  parent.Play();
  EXPECT_TRUE(parent.IsPlaying());
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop();
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
  child.Play();
  parent.Stop(false);
  EXPECT_TRUE(child.IsPlaying());
}

TEST(ParticleSystemTest, EmitsAtRateWithBurstsAndParticlesExpire) {
  Scene scene;
  auto& system = scene.CreateObject("Warp").AddComponent<ParticleSystem>();
  system.emissionRate = 80.0f;
  system.startLifetime = 0.5f;
  system.bursts = {{0.05f, 30}};
  scene.Start();
  for (int i = 0; i < 12; ++i) system.Simulate(1.0f / 60.0f);  // 0.2 s
  EXPECT_NEAR(system.GetParticleCount(), 16 + 30, 1);
  system.Stop();
  for (int i = 0; i < 31; ++i) system.Simulate(1.0f / 60.0f);
  EXPECT_EQ(system.GetParticleCount(), 0);
  system.emissionRate = 0.0f;
  system.bursts.clear();
  system.Play();
  for (int i = 0; i < 60; ++i) system.Simulate(1.0f / 60.0f);
  EXPECT_EQ(system.GetParticleCount(), 0);
}

TEST(TrailRendererTest, RecordsMovementExpiresOldPointsAndClears) {
  Scene scene;
  SceneObject& object = scene.CreateObject("Penguin");
  auto& trail = object.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.minVertexDistance = 0.1f;
  scene.Start();
  // Frames of 1/16 s: exact in binary, so the age cut-off is exact too.
  for (int i = 0; i < 10; ++i) {
    object.GetTransform().SetPosition(vec3(0.0f, 0.0f, i * 1.0f));
    scene.Step(0.0625f);
  }
  // At 0.625 s the points of 0.375 s and later (at most 0.25 s old) remain.
  EXPECT_EQ(trail.GetPositionCount(), 5);
  EXPECT_EQ(trail.GetPosition(trail.GetPositionCount() - 1), vec3(0.0f, 0.0f, 9.0f));
  scene.Step(0.0625f);  // standing still adds nothing
  EXPECT_EQ(trail.GetPositionCount(), 4);
  trail.Clear();
  EXPECT_EQ(trail.GetPositionCount(), 0);
  trail.SetEnabled(false);
  object.GetTransform().SetPosition(vec3(5.0f));
  scene.Step(0.0625f);
  EXPECT_EQ(trail.GetPositionCount(), 0);
}

TEST(TextLabel3DTest, KeepsItsText) {
  Scene scene;
  auto& label = scene.CreateObject("Name").AddComponent<TextLabel3D>();
  label.SetText("Pingu");
  EXPECT_EQ(label.GetText(), "Pingu");
}

}  // namespace
}  // namespace engine
