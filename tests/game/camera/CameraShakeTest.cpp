/*
 * Follows one shake from rest through its wobble to its end: it shows in the camera's shakeOffset
 * and drawn position, while the object's transform stays put.
 */
#include "game/camera/CameraShake.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"

namespace {

using engine::vec3;

TEST(CameraShake, WobblesTheDrawnViewBrieflyAndLeavesTheCamerasPoseAlone) {
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("Camera");
  object.GetTransform().SetPosition(vec3(1.0f, 2.0f, 3.0f));
  auto& camera = object.AddComponent<engine::Camera>();
  auto& shake = object.AddComponent<CameraShake>();
  shake.SetTarget(nullptr, camera);
  scene.Start();
  scene.StepFrames(2, 1.0f / 60.0f);
  EXPECT_EQ(camera.shakeOffset, vec3(0.0f));

  shake.Shake();
  float largest = 0.0f;
  // Keeps the peak of ten frames, as the offset in a single frame may be small.
  for (int i = 0; i < 10; ++i) {
    scene.StepFrames(1, 1.0f / 60.0f);
    largest = std::max(largest, glm::length(camera.shakeOffset));
    EXPECT_EQ(object.GetTransform().GetPosition(), vec3(1.0f, 2.0f, 3.0f));
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_LE(largest, shake.offset * 1.3f);
  EXPECT_NE(camera.GetDrawnPosition(), object.GetTransform().GetPosition());

  // Steps the whole duration on top of the ten frames already run; the 2 more than covers the part
  // frame the cast cuts off.
  scene.StepFrames(static_cast<int>(shake.duration * 60.0f) + 2, 1.0f / 60.0f);
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(camera.shakeOffset, vec3(0.0f));
  EXPECT_EQ(camera.GetDrawnPosition(), object.GetTransform().GetPosition());
}

}  // namespace
