/*
 * Checks the camera's conversions between world space, screen pixels and viewport fractions, and
 * how the main camera is chosen. The fixture moves the camera off the origin and turns it about
 * all three axes, so that a swapped axis or sign shows up. Screen and viewport points carry the
 * depth along the view axis as z. The conversions are tested by round trip, along the view axis
 * and against a written-out formula.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Camera maths with no GL context at all (the input code uses it headless).
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetScreen() = {540, 960};
    SceneObject& object = scene.CreateObject("Camera");
    camera = &object.AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    object.GetTransform().SetPosition(vec3(3.0f, 7.0f, -12.0f));
    object.GetTransform().SetEulerAngles(vec3(25.0f, -40.0f, 10.0f));
    scene.Start();
  }
  Scene scene;
  // Belongs to the scene's object, so it is valid only while scene lives.
  Camera* camera = nullptr;
};

void ExpectNear(vec3 a, vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ScreenToWorldAtDepthRoundTrips) {
  // The last point lies outside the 540 x 960 screen, so the conversions must not clamp.
  const vec2 points[] = {{0, 0}, {540, 960}, {270, 480}, {12.5f, 900}, {530, 3}, {-50, 1200}};
  for (vec2 p : points) {
    const vec3 world = camera->ScreenToWorldPoint(vec3(p, 20.0f));
    ExpectNear(camera->WorldToScreenPoint(world), vec3(p, 20.0f), 1e-3f);
  }
}

TEST_F(CameraTest, ScreenCentreLiesOnViewAxis) {
  const Transform& t = camera->GetTransform();
  ExpectNear(camera->ScreenToWorldPoint(vec3(270.0f, 480.0f, 20.0f)), t.GetPosition() + t.Forward() * 20.0f, 1e-4f);
  ExpectNear(camera->WorldToViewportPoint(t.GetPosition() + t.Forward() * 7.0f), vec3(0.5f, 0.5f, 7.0f), 1e-5f);
}

TEST_F(CameraTest, ScreenPointMatchesFieldOfViewFormula) {
  // Camera space at depth 20: x = (2 px / W - 1) 20 tan(fov / 2) W / H, y likewise with H.
  const float tanHalf = std::tan(30.0f * Math::Deg2Rad);
  const vec2 p(400.0f, 100.0f);
  // Going back to camera space removes position and rotation, leaving only the projection. For
  // (400, 100) at depth 20 the result is about (3.13, -9.14, 20).
  const vec3 local = camera->GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint(vec3(p, 20.0f)));
  ExpectNear(local,
             vec3((2.0f * p.x / 540.0f - 1.0f) * 20.0f * tanHalf * 540.0f / 960.0f,
                  (2.0f * p.y / 960.0f - 1.0f) * 20.0f * tanHalf, 20.0f),
             1e-4f);
}

TEST_F(CameraTest, ViewportEdgesAndPointsBehind) {
  const Transform& t = camera->GetTransform();
  const vec3 rightEdge = camera->ViewportToWorldPoint(vec3(1.0f, 0.5f, 5.0f));
  EXPECT_NEAR(camera->WorldToViewportPoint(rightEdge).x, 1.0f, 1e-5f);
  // The negative z is what tells a point behind the camera from one in front; this one lies on the
  // view axis, so x and y would not.
  EXPECT_LT(camera->WorldToViewportPoint(t.GetPosition() - t.Forward() * 3.0f).z, 0.0f);
}

TEST_F(CameraTest, MainCameraPrefersTagThenFirstActive) {
  EXPECT_EQ(Camera::GetMain(scene), camera);
  SceneObject& tagged = scene.CreateObject("Tagged");
  tagged.SetTag("MainCamera");
  auto& main = tagged.AddComponent<Camera>();
  // The tag wins although this camera was created later.
  EXPECT_EQ(Camera::GetMain(scene), &main);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::GetMain(scene), camera);
  camera->SetEnabled(false);
  // The tagged object is still inactive here, so disabling the other camera leaves no candidate
  // and the result is null.
  EXPECT_EQ(Camera::GetMain(scene), nullptr);
}

}  // namespace
}  // namespace engine
