/*
 * Drives each camera component through whole scene frames and compares the resulting camera pose
 * with one worked out by hand. The fixture supplies a target and a bare camera object; a test adds
 * one component, configures it, starts the scene, then moves the target or holds input and steps
 * time. Configuration comes before the start because several components compute a goal or pose at
 * creation. Smoothed motion is given enough frames to settle and is then compared with a wider
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/templates/CameraAspectRatioScaler.h"
#include "game/templates/CameraProjector.h"
#include "game/templates/LookAtCameraFollower.h"
#include "game/templates/OrbitCamera.h"
#include "game/templates/SimpleCameraFollower.h"
#include "game/templates/ThirdPersonCameraFollower.h"

namespace {

using engine::vec3;
namespace Math = engine::Math;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    scene.GetLog().SetEcho(false);
    target.GetTransform().SetPosition(vec3(2.0f, 3.0f, 4.0f));
  }
  void Frames(int count) { scene.StepFrames(count, 1.0f / 60.0f); }

  engine::Scene scene;
  // Declared after `scene`, because members are initialized in order and these two are created
  // from it.
  engine::SceneObject& target = scene.CreateObject("Target");
  engine::SceneObject& camera = scene.CreateObject("Camera");
};

TEST_F(CameraRigTest, SimpleFollowerTakesUnfollowedCoordinatesAsZero) {
  auto& follower = camera.AddComponent<SimpleCameraFollower>();
  follower.SetTarget(&target);
  follower.SetFollowAxes(true, false, true);
  scene.Start();
  // The height of the target (3) is not followed and counts as 0, so with the offset (0, 11, -10)
  // the goal is (2, 0 + 11, 4 - 10).
  ExpectNear(follower.GetMoveToPosition(), vec3(2.0f, 11.0f, -6.0f));
  Frames(120);  // 2 s, ten smoothing times
  ExpectNear(camera.GetTransform().GetPosition(), vec3(2.0f, 11.0f, -6.0f), 1e-2f);
}

TEST_F(CameraRigTest, SimpleFollowerKeepsToItsSpeedLimitAndSnapsOnRequest) {
  auto& follower = camera.AddComponent<SimpleCameraFollower>();
  follower.SetTarget(&target);
  follower.SetSmoothing(0.2f, 3.0f);
  scene.Start();
  target.GetTransform().SetPosition(vec3(1000.0f, 0.0f, 0.0f));
  vec3 last = camera.GetTransform().GetPosition();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const vec3 now = camera.GetTransform().GetPosition();
    // At 3 units a second a frame of 1/60 s may cover 0.05 units, however far away the target is.
    // The small extra allows for rounding.
    EXPECT_LE(glm::distance(now, last), 3.0f / 60.0f + 1e-4f);
    last = now;
  }
  follower.UpdatePositionImmediately();
  // The immediate update ignores both the smoothing and the speed limit.
  ExpectNear(camera.GetTransform().GetPosition(), vec3(1000.0f, 11.0f, -10.0f));
}

TEST_F(CameraRigTest, LookAtFollowerWithoutFollowingSmoothsTowardTheCreationGoal) {
  auto& follower = camera.AddComponent<LookAtCameraFollower>();
  follower.SetTarget(&target);
  follower.SetLookAt(true);
  scene.Start();
  // The rotation step ran at creation: the camera (still at the origin) looks at the target.
  ExpectNear(camera.GetTransform().Forward(), glm::normalize(vec3(2.0f, 3.0f, 4.0f)));
  target.GetTransform().SetPosition(vec3(50.0f, 0.0f, 0.0f));
  Frames(180);
  // Following is off, so the goal stays where it was at creation: (2, 3, 4) plus (0, 11, -10). The
  // target's jump to x = 50 doesn't move it.
  ExpectNear(camera.GetTransform().GetPosition(), vec3(2.0f, 14.0f, -6.0f), 1e-2f);
  // Looking still tracks the target: (50, 0, 0) minus the camera's (2, 14, -6) gives this
  // direction.
  ExpectNear(camera.GetTransform().Forward(), glm::normalize(vec3(48.0f, -14.0f, 6.0f)));
}

TEST_F(CameraRigTest, LookAtFollowerTurnsTheOffsetWithTheTargetsYaw) {
  target.GetTransform().SetEulerAngles(vec3(0.0f, 90.0f, 0.0f));
  auto& follower = camera.AddComponent<LookAtCameraFollower>();
  follower.SetTarget(&target);
  follower.SetShouldFollow(true);
  follower.SetLookAt(true, vec3(0.0f), true);
  scene.Start();
  // (0, 11, -10) turned 90 degrees about up: behind a target facing +x is -x.
  ExpectNear(follower.GetMoveToPosition(), vec3(2.0f - 10.0f, 14.0f, 4.0f));
  follower.SetLookAt(false);
  follower.SetRelativeRotation(true, engine::vec2(0.0f, 90.0f));
  Frames(1);
  // A view along +x is a yaw of 90 degrees. The given angle is thus not added to the target's own
  // 90, which would have turned the view to -z.
  ExpectNear(camera.GetTransform().Forward(), Math::Right);
}

TEST_F(CameraRigTest, ThirdPersonRigSettlesInsideItsHeightBandBehindTheTarget) {
  auto& rig = camera.AddComponent<ThirdPersonCameraFollower>();
  rig.UpdateTarget(&target);
  rig.SetOffset(vec3(0.0f, 10.0f, -6.0f));
  rig.SetMinMaxY(FloatRange(2.0f, 4.0f));
  scene.Start();
  Frames(300);
  // The offset height of 10 is limited to the band's upper end of 4, giving y = 3 + 4. The depth
  // is the target's 4 minus 6.
  ExpectNear(camera.GetTransform().GetPosition(), vec3(2.0f, 7.0f, -2.0f), 1e-2f);
  // Looking down at the target from 4 above and 6 behind.
  ExpectNear(camera.GetTransform().Forward(), glm::normalize(vec3(0.0f, -4.0f, 6.0f)), 1e-2f);

  // Turning the target swings the camera behind it.
  target.GetTransform().SetEulerAngles(vec3(0.0f, 90.0f, 0.0f));
  Frames(300);
  // The target now faces +x, so the 6 units behind it are taken from x: 2 - 6 = -4. The height is
  // unchanged.
  ExpectNear(camera.GetTransform().GetPosition(), vec3(-4.0f, 7.0f, 4.0f), 1e-2f);

  rig.Reset();
  // The reset takes effect at once, without a frame in between.
  ExpectNear(camera.GetTransform().GetPosition(), vec3(0.0f));
}

class OrbitCameraTest : public CameraRigTest {
 protected:
  // The base constructor has already placed the target at (2, 3, 4). Moving it to the origin makes
  // the camera's position equal to its offset from the focus.
  OrbitCameraTest() {
    orbit.focus = &target;
    target.GetTransform().SetPosition(vec3(0.0f));
  }
  OrbitCamera& orbit = camera.AddComponent<OrbitCamera>();
};

TEST_F(OrbitCameraTest, HeldInputTurnsOnUnscaledTimeAndPitchIsClamped) {
  scene.Start();
  // With scaled time stopped, any turning must come from unscaled time.
  scene.GetTimeSettings().timeScale = 0.0f;
  scene.GetInput().SetAxis(engine::Input::Axis::Horizontal, 1.0f);
  Frames(30);  // half a real second
  // Half a second turned the camera 45 degrees, a rate of 90 degrees a second.
  EXPECT_NEAR(orbit.orbitAngles.y, 45.0f, 0.1f);
  // The camera sits `distance` behind the focus along its view.
  EXPECT_NEAR(glm::length(camera.GetTransform().GetPosition()), 5.0f, 1e-3f);
  ExpectNear(-camera.GetTransform().GetPosition() / 5.0f, camera.GetTransform().Forward());

  scene.GetInput().SetAxis(engine::Input::Axis::Horizontal, -1.0f);
  Frames(60);  // 90 degrees back: below zero wraps to 315
  EXPECT_NEAR(orbit.orbitAngles.y, 315.0f, 0.1f);
  scene.GetInput().SetAxis(engine::Input::Axis::Horizontal, 0.0f);
  scene.GetInput().SetAxis(engine::Input::Axis::Vertical, 1.0f);
  Frames(60);
  // A full second at that rate would add 90 degrees, so the pitch stops at its upper limit of 60.
  // The two seconds the other way would pass -30 and stop there.
  EXPECT_FLOAT_EQ(orbit.orbitAngles.x, 60.0f);
  scene.GetInput().SetAxis(engine::Input::Axis::Vertical, -1.0f);
  Frames(120);
  EXPECT_FLOAT_EQ(orbit.orbitAngles.x, -30.0f);
}

TEST_F(OrbitCameraTest, SwingsBehindAMovingFocusOnlyAfterTheDelay) {
  // With no slack radius the focus point moves with the target exactly, so each frame's step
  // counts as movement.
  orbit.focusRadius = 0.0f;
  scene.Start();
  auto walk = [&](int frames, float speed) {
    for (int i = 0; i < frames; ++i) {
      target.GetTransform().Translate(vec3(speed / 60.0f, 0.0f, 0.0f));
      Frames(1);
    }
  };
  Frames(300);  // 5 s standing still: no turning
  EXPECT_FLOAT_EQ(orbit.orbitAngles.y, 0.0f);
  // Walking at speed zero still calls Translate each frame, but without a change of position it
  // must not count as movement.
  walk(60, 0.0f);
  EXPECT_FLOAT_EQ(orbit.orbitAngles.y, 0.0f);
  walk(600, 30.0f);  // half a unit per frame along +x
  // Yaw 90 looks along +x, the walking direction, so the camera has come round behind the target.
  EXPECT_NEAR(orbit.orbitAngles.y, 90.0f, 0.5f);
  const float settled = orbit.orbitAngles.y;
  Frames(60);  // standing still again
  EXPECT_FLOAT_EQ(orbit.orbitAngles.y, settled);
}

TEST_F(OrbitCameraTest, FocusPointTrailsAFastFocusByTheRadius) {
  orbit.focusCentering = 0.0f;
  scene.Start();
  target.GetTransform().SetPosition(vec3(3.0f, 0.0f, 0.0f));
  Frames(1);
  // The target jumped 3 units and the focus point may lag by a radius of 1, so it is pulled along
  // to 3 - 1 = 2.
  ExpectNear(orbit.focusPoint, vec3(2.0f, 0.0f, 0.0f));
  Frames(10);  // no centering: it stays at the rim
  ExpectNear(orbit.focusPoint, vec3(2.0f, 0.0f, 0.0f));
}

TEST_F(CameraRigTest, AspectScalerMovesTheCameraBackOnANarrowScreen) {
  scene.GetScreen() = {500, 1000};  // aspect 0.5 against 1080 x 1920 (0.5625)
  camera.AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition(vec3(0.0f, 5.0f, -10.0f));
  auto& scaler = camera.AddComponent<CameraAspectRatioScaler>();
  scaler.SetReferenceResolution(engine::vec2(1080.0f, 1920.0f));
  scaler.SetZoomFactor(vec3(0.0f, 0.0f, 8.0f));
  scene.Start();
  // The factor is 1 - 0.5625 / 0.5 = -0.125, negative when the screen is narrower than the
  // reference.
  EXPECT_NEAR(scaler.AspectFactor(), -0.125f, 1e-5f);
  // The zoom of 8 times -0.125 moves the camera by -1, from z = -10 to -11.
  ExpectNear(camera.GetTransform().GetPosition(), vec3(0.0f, 5.0f, -11.0f));
}

TEST_F(CameraRigTest, ProjectorGivesScreenPointsInTheCamerasOwnSpace) {
  scene.GetScreen() = {100, 200};
  auto& cam = camera.AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition(vec3(5.0f, 0.0f, 0.0f));
  // The camera is moved and turned so that a result in world space would differ from the
  // camera-space values expected below.
  camera.GetTransform().SetEulerAngles(vec3(0.0f, 90.0f, 0.0f));
  auto& projector = scene.CreateObject("Projector").AddComponent<CameraProjector>();
  projector.SetCamera(&cam);
  scene.Start();
  EXPECT_EQ(CameraProjector::Instance(scene), &projector);
  EXPECT_EQ(projector.CameraTransform(), &camera.GetTransform());
  // The screen's centre lies straight ahead, whatever z the screen position carries.
  ExpectNear(projector.ConvertMousePositionToCameraSpace(vec3(50.0f, 100.0f, 99.0f), 1.0f), vec3(0.0f, 0.0f, 1.0f));
  // The top edge at distance 1 is tan(30 degrees) up.
  ExpectNear(projector.ConvertMousePositionToCameraSpace(vec3(50.0f, 200.0f, 0.0f), 1.0f),
             vec3(0.0f, std::tan(30.0f * Math::Deg2Rad), 1.0f));
}

}  // namespace
