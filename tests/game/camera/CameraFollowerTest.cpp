#include "game/camera/CameraFollower.h"
#include "game/camera/CameraFraming.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"

namespace {

using engine::vec3;
namespace Math = engine::Math;

// A penguin stand-in (a body without gravity or drag) at the origin facing +z and a
// camera 11 behind and 6 above it, looking at it. No game manager: no race runs.
class CameraRig {
 public:
  explicit CameraRig(FloatRange band = FloatRange(2.5f, 12.0f)) {
    scene.GetLog().SetEcho(false);
    target = &scene.CreateObject("Penguin");
    body = &target->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetDrag(0.0f);
    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition(vec3(0.0f, 6.0f, -11.0f));
    cameraObject.GetTransform().LookAt(vec3(0.0f));
    camera = &cameraObject.AddComponent<engine::Camera>();
    warp = &scene.CreateObject("Warp", &cameraObject.GetTransform()).AddComponent<engine::ParticleSystem>();
    snow = &scene.CreateObject("Snow", &cameraObject.GetTransform());
    follower = &cameraObject.AddComponent<CameraFollower>();
    CameraFollower::Wiring wiring;
    wiring.targetBody = body;
    wiring.target = target;
    wiring.camera = camera;
    wiring.warpParticle = warp;
    wiring.snowParticle = snow;
    wiring.minMaxY = band;
    follower->SetWiring(wiring);
    engine::SceneObject& viewObject = scene.CreateObject("View");
    view = &viewObject.AddComponent<engine::Camera>();
    framing = &viewObject.AddComponent<CameraFraming>();
    framing->SetRig(follower, camera, target, view);
    scene.Start();
  }

  void Seconds(float seconds) { scene.StepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
  vec3 CameraPosition() const { return camera->GetTransform().GetPosition(); }
  vec3 TargetPosition() const { return target->GetTransform().GetPosition(); }
  // Bearing of the camera seen from the target, degrees in the xz plane (0 = +z, 90 = +x).
  float Bearing() const {
    const vec3 d = CameraPosition() - TargetPosition();
    return std::atan2(d.x, d.z) * Math::Rad2Deg;
  }

  engine::Scene scene;
  engine::SceneObject* target = nullptr;
  engine::RigidBody* body = nullptr;
  engine::Camera* camera = nullptr;
  engine::ParticleSystem* warp = nullptr;
  engine::SceneObject* snow = nullptr;
  CameraFollower* follower = nullptr;
  engine::Camera* view = nullptr;
  CameraFraming* framing = nullptr;
};

TEST(CameraFollowerTest, TheIntroSwingsTheCameraToThePenguinsFrontThirtyDegreesOffItsAxis) {
  CameraRig rig;
  const float pitch = rig.camera->GetTransform().GetEulerAngles().x;
  rig.follower->TransitionToStartIntro();
  rig.follower->Reset();
  EXPECT_EQ(rig.follower->GetCameraState(), CameraState::Intro);
  EXPECT_TRUE(rig.snow->IsActiveSelf());
  rig.Seconds(6.0f);
  // 10 units out on the heading turned by -150 degrees, 2.5 above.
  const vec3 c = rig.CameraPosition();
  EXPECT_NEAR(c.x, 5.0f, 0.05f);
  EXPECT_NEAR(c.y, 2.5f, 0.05f);
  EXPECT_NEAR(c.z, 8.66f, 0.05f);
  // Before the race the heading faces the penguin and the pitch stays as placed.
  const vec3 euler = rig.camera->GetTransform().GetEulerAngles();
  EXPECT_NEAR(Math::DeltaAngle(euler.x, pitch), 0.0f, 0.01f);
  const vec3 toTarget = rig.TargetPosition() - c;
  EXPECT_NEAR(Math::DeltaAngle(euler.y, std::atan2(toTarget.x, toTarget.z) * Math::Rad2Deg), 0.0f, 0.1f);
}

TEST(CameraFollowerTest, ResetPutsTheCameraBackToItsCreationPose) {
  CameraRig rig;
  const vec3 start = rig.CameraPosition();
  rig.follower->TransitionToStartIntro();
  rig.Seconds(2.0f);
  ASSERT_GT(glm::length(rig.CameraPosition() - start), 1.0f);
  rig.follower->Reset();
  EXPECT_NEAR(glm::length(rig.CameraPosition() - start), 0.0f, 1e-4f);
  EXPECT_EQ(rig.follower->GetCameraState(), CameraState::Intro);
}

TEST(CameraFollowerTest, TheRaceRigSitsBehindAtTenAboveEvenWhenTheAuthoredBandEndsLower) {
  CameraRig rig(FloatRange(2.5f, 5.0f));
  rig.follower->TransitionToStartIntro();
  rig.follower->StartGame();
  EXPECT_EQ(rig.follower->GetCameraState(), CameraState::InGame);
  EXPECT_FALSE(rig.snow->IsActiveSelf());
  EXPECT_FLOAT_EQ(rig.follower->GetMinMaxY().min, 10.0f);
  EXPECT_FLOAT_EQ(rig.follower->GetMinMaxY().max, 10.0f);
  rig.Seconds(2.1f);
  // The easing has brought the slack intro values back to the authored ones.
  EXPECT_FLOAT_EQ(rig.follower->GetRotationalFollow(), 0.5f);
  EXPECT_FLOAT_EQ(rig.follower->GetSmoothDampY(), 0.2f);
  EXPECT_NEAR(rig.follower->GetSmoothDampXZ(), 0.1f, 1e-4f);
  rig.Seconds(4.0f);
  const vec3 c = rig.CameraPosition();
  EXPECT_NEAR(c.x, 0.0f, 0.05f);
  EXPECT_NEAR(c.y, 10.0f, 0.05f);
  EXPECT_NEAR(c.z, -11.0f, 0.05f);
}

TEST(CameraFollowerTest, TheFinishOrbitsTheCameraTenDegreesASecond) {
  CameraRig rig;
  rig.follower->StartGame();
  rig.Seconds(3.0f);
  rig.follower->TransitionToFinishLevel();
  EXPECT_EQ(rig.follower->GetCameraState(), CameraState::Finish);
  EXPECT_TRUE(rig.snow->IsActiveSelf());
  rig.Seconds(6.0f);
  const float early = rig.Bearing();
  rig.Seconds(3.0f);
  const float later = rig.Bearing();
  EXPECT_NEAR(Math::DeltaAngle(early, later), -30.0f, 4.0f);
  EXPECT_NEAR(rig.CameraPosition().y, 8.0f, 0.2f);
}

struct ZoomCase {
  float speed;
  float fieldOfView;
  float smoothDampXZ;
};

class CameraZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoomTest, TheFieldOfViewFollowsTheSpeedWithinItsLimits) {
  CameraRig rig;
  rig.follower->StartGame();
  rig.body->SetVelocity(vec3(0.0f, 0.0f, GetParam().speed));
  rig.Seconds(6.0f);
  EXPECT_NEAR(rig.camera->fieldOfView, GetParam().fieldOfView, 0.01f);
  EXPECT_NEAR(rig.follower->GetSmoothDampXZ(), GetParam().smoothDampXZ, 0.001f);
  // At the finish the zoom stops where it is.
  rig.body->SetVelocity(vec3(0.0f));
  rig.follower->TransitionToFinishLevel();
  rig.Seconds(1.0f);
  EXPECT_NEAR(rig.camera->fieldOfView, GetParam().fieldOfView, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CameraZoomTest,
                         ::testing::Values(ZoomCase{0.0f, 60.0f, 0.1f}, ZoomCase{10.0f, 60.0f, 0.1f},
                                           ZoomCase{30.0f, 62.5f, 0.175f}, ZoomCase{50.0f, 65.0f, 0.25f},
                                           ZoomCase{80.0f, 65.0f, 0.25f}));

struct StreakCase {
  float speed;
  float rate;
  float startSpeed;
  float lifetime;
};

class CameraStreakTest : public ::testing::TestWithParam<StreakCase> {};

TEST_P(CameraStreakTest, SpeedStreaksGrowAboveThirtyTwo) {
  CameraRig rig;
  rig.body->SetVelocity(vec3(GetParam().speed, 0.0f, 0.0f));
  rig.Seconds(0.1f);
  EXPECT_NEAR(rig.warp->emissionRate, GetParam().rate, 1e-3f);
  EXPECT_NEAR(rig.warp->startSpeed, GetParam().startSpeed, 1e-3f);
  EXPECT_NEAR(rig.warp->startLifetime, GetParam().lifetime, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CameraStreakTest,
                         ::testing::Values(StreakCase{20.0f, 0.0f, 50.0f, 1.0f}, StreakCase{32.0f, 0.0f, 60.0f, 0.9f},
                                           StreakCase{35.0f, 30.0f, 75.0f, 0.75f},
                                           StreakCase{40.0f, 80.0f, 100.0f, 0.5f},
                                           StreakCase{60.0f, 80.0f, 100.0f, 0.5f}));

TEST(CameraFollowerTest, AnInstantReacquireKeepsTheRaceStateAndEasesBackEvenWhenRepeated) {
  CameraRig rig;
  rig.follower->StartGame();
  rig.Seconds(1.0f);
  rig.follower->TransitionInstant();
  EXPECT_EQ(rig.follower->GetCameraState(), CameraState::InGame);
  EXPECT_FLOAT_EQ(rig.follower->GetRotationalFollow(), 1.0f);
  EXPECT_FLOAT_EQ(rig.follower->GetSmoothDampXZ(), 0.0f);
  EXPECT_FLOAT_EQ(rig.follower->GetSmoothDampY(), 0.0f);
  rig.Seconds(1.0f);
  rig.follower->TransitionInstant();
  rig.Seconds(2.1f);
  EXPECT_FLOAT_EQ(rig.follower->GetRotationalFollow(), 0.5f);
  EXPECT_FLOAT_EQ(rig.follower->GetSmoothDampY(), 0.2f);
  EXPECT_NEAR(rig.follower->GetSmoothDampXZ(), 0.1f, 1e-4f);
  // Zooming goes on in the race state.
  rig.body->SetVelocity(vec3(0.0f, 0.0f, 50.0f));
  rig.Seconds(6.0f);
  EXPECT_NEAR(rig.camera->fieldOfView, 65.0f, 0.01f);
}

}  // namespace

namespace {

TEST(CameraFramingTest, TheViewShowsTheRigAtTheIntroAndRidesNearerAndLowerWhileRacing) {
  CameraRig rig;
  rig.follower->TransitionToStartIntro();
  rig.Seconds(2.0f);
  EXPECT_EQ(rig.view->GetTransform().GetPosition(), rig.CameraPosition());
  EXPECT_EQ(rig.framing->GetBlend(), 0.0f);

  rig.follower->StartGame();
  rig.Seconds(6.0f);
  EXPECT_GT(rig.framing->GetBlend(), 0.999f);
  // The rig rides 11 behind and 10 above; the view 0.6 of the way back and 4.5 above.
  const vec3 v = rig.view->GetTransform().GetPosition();
  EXPECT_NEAR(v.x, 0.0f, 0.05f);
  EXPECT_NEAR(v.y, 4.5f, 0.05f);
  EXPECT_NEAR(v.z, -6.6f, 0.05f);
  // It looks at the point 1.5 above the penguin.
  const vec3 toLook = glm::normalize(vec3(0.0f, 1.5f, 0.0f) - v);
  EXPECT_GT(glm::dot(rig.view->GetTransform().Forward(), toLook), 0.9999f);
  // Speed zoom reaches the view too.
  EXPECT_EQ(rig.view->fieldOfView, rig.camera->fieldOfView);

  // A level load cuts back to the rig at once; the finish blends out.
  rig.follower->TransitionToStartIntro();
  rig.Seconds(0.1f);
  EXPECT_EQ(rig.framing->GetBlend(), 0.0f);
  EXPECT_EQ(rig.view->GetTransform().GetPosition(), rig.CameraPosition());
  rig.follower->StartGame();
  rig.Seconds(6.0f);
  rig.follower->TransitionToFinishLevel();
  rig.Seconds(0.1f);
  EXPECT_GT(rig.framing->GetBlend(), 0.5f);
}

// Regression (issue 18): a penguin that fell off the road took the camera under
// the ground, or into the valley's slopes beside the road.
TEST(CameraFramingTest, APenguinThatFallsOffTheRoadLeavesTheViewHoldingAboveTheRoad) {
  CameraRig rig;
  // The penguin rides 2 above the road's surface.
  auto& road = rig.scene.CreateObject("Road").AddComponent<engine::Spline>();
  road.SetPoints({{vec3(0.0f, -2.0f, -50.0f)}, {vec3(0.0f, -2.0f, 50.0f)}});
  rig.framing->SetRoadSpline(road);
  rig.follower->StartGame();
  rig.Seconds(4.0f);
  const vec3 racing = rig.view->GetTransform().GetPosition();
  EXPECT_NEAR(racing.y, rig.framing->height, 0.05f);

  // Sliding along far off to the side, in the hills: the view stays over the road's edge.
  rig.target->GetTransform().SetPosition(vec3(-30.0f, 0.0f, 0.0f));
  rig.Seconds(3.0f);
  const vec3 aside = rig.view->GetTransform().GetPosition();
  EXPECT_NEAR(aside.x, -rig.framing->roadCorridor, 0.05f);
  EXPECT_GE(aside.y, -2.0f + rig.framing->roadClearance);

  // Nine units below the road: the rig follows it down, the view holds still.
  rig.target->GetTransform().SetPosition(vec3(-8.0f, -11.0f, 0.0f));
  rig.Seconds(0.1f);
  const vec3 held = rig.view->GetTransform().GetPosition();
  rig.Seconds(3.0f);
  EXPECT_LT(rig.CameraPosition().y, -0.5f);
  EXPECT_EQ(rig.view->GetTransform().GetPosition(), held);

  // Back on the road: the race framing again.
  rig.target->GetTransform().SetPosition(vec3(0.0f));
  rig.Seconds(3.0f);
  EXPECT_NEAR(rig.view->GetTransform().GetPosition().y, rig.framing->height, 0.05f);
  EXPECT_NEAR(rig.view->GetTransform().GetPosition().x, 0.0f, 0.05f);
}

}  // namespace
