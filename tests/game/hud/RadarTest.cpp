/*
 * Tests the radar indicator that points to a target outside the view, and the ray and box
 * intersection in ScreenRay. RadarScene wires camera, player, target and indicator, and
 * PlaceTarget moves the target and runs a frame so that the radar reacts. The tests then read
 * whether the indicator shows, where it sits on the screen and how far it is turned.
 */
#include "game/hud/RadarManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/hud/ScreenRay.h"

namespace {

using engine::vec2;
using engine::vec3;

// A camera at the origin looking along +z on a 1000 x 2000 screen, the player 10
// units ahead (the screen's centre) and a radar indicator on a canvas.
class RadarScene {
 public:
  // The player projects to (500, 1000), the centre of the screen. Anchoring the indicator at the
  // bottom-left corner makes its position count from there, in the same pixels.
  RadarScene() {
    scene.GetLog().SetEcho(false);
    scene.GetScreen() = {1000, 2000};
    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    player = &scene.CreateObject("Player");
    player->GetTransform().SetPosition(vec3(0.0f, 0.0f, 10.0f));
    target = &scene.CreateObject("Target");
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& root = scene.CreateObject("Radar", &canvas.GetTransform());
    rootRect = &root.AddComponent<engine::RectTransform>();
    rootRect->SetAnchors(vec2(0.0f), vec2(0.0f));
    pin = &root.AddComponent<engine::Image>();
    engine::SceneObject& fill = scene.CreateObject("Progress", &root.GetTransform());
    progress = &fill.AddComponent<engine::Image>();
    progress->SetFillMethod(engine::ImageFillMethod::Radial360);
    radar = &scene.CreateObject("Radar Manager").AddComponent<RadarManager>();
    radar->SetIndicator({pin, progress}, *rootRect, *progress);
    radar->SetPlayer(*player);
    radar->SetTarget(*target);
    scene.Start();
  }

  void PlaceTarget(vec3 position) {
    target->GetTransform().SetPosition(position);
    scene.StepFrames(1);
  }
  vec2 Position() { return rootRect->GetScreenPosition(); }
  // Brings the turn into the range of -180 to 180 degrees, so a quarter turn downwards reads -90
  // and not 270.
  float Angle() { return engine::Math::DeltaAngle(0.0f, rootRect->GetLocalRotation()); }

  engine::Scene scene;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* target = nullptr;
  engine::RectTransform* rootRect = nullptr;
  engine::Image* pin = nullptr;
  engine::Image* progress = nullptr;
  RadarManager* radar = nullptr;
};

TEST(RadarTest, ATargetInViewShowsNothingEdgesIncluded) {
  RadarScene s;
  s.PlaceTarget(vec3(2.0f, 1.0f, 30.0f));
  EXPECT_FALSE(s.radar->IsShown());
  EXPECT_FALSE(s.pin->IsEnabled());
  // Exactly on the right edge of the view.
  engine::Camera& camera = *engine::Camera::GetMain(s.scene);
  // Viewport x = 1 is the right border itself, so the bounds of the view have to be inclusive for
  // this to pass.
  s.PlaceTarget(camera.ViewportToWorldPoint(vec3(1.0f, 0.5f, 20.0f)));
  EXPECT_FALSE(s.radar->IsShown());
}

TEST(RadarTest, ATargetOffToTheRightPutsTheIndicatorOnTheRightEdgeTurnedZero) {
  RadarScene s;
  s.PlaceTarget(vec3(100.0f, 0.0f, 10.0f));
  ASSERT_TRUE(s.radar->IsShown());
  // The indicator stops 50 pixels short of the right border, 5 % of the width. The same share of
  // the height gives 100 pixels, hence 1900 at the top.
  EXPECT_NEAR(s.Position().x, 950.0f, 0.5f);
  EXPECT_NEAR(s.Position().y, 1000.0f, 0.5f);
  EXPECT_NEAR(s.Angle(), 0.0f, 0.01f);
}

TEST(RadarTest, ATargetAboveThePlayerPutsTheIndicatorOnTheTopEdgeTurnedNinety) {
  RadarScene s;
  s.PlaceTarget(vec3(0.0f, 100.0f, 10.0f));
  ASSERT_TRUE(s.radar->IsShown());
  EXPECT_NEAR(s.Position().x, 500.0f, 0.5f);
  EXPECT_NEAR(s.Position().y, 1900.0f, 0.5f);
  EXPECT_NEAR(s.Angle(), 90.0f, 0.01f);
}

// Regression: a target behind the camera projects mirrored into the screen and
// used to count as in view, so no indicator showed.
TEST(RadarTest, ATargetBehindTheCameraCountsAsOffScreenAndPointsTheWayToTurn) {
  RadarScene s;
  engine::Camera& camera = *engine::Camera::GetMain(s.scene);
  // Dividing by a negative depth flips the sign of the projection: x = -5 at z = -50 comes out
  // right of centre. The assertion below makes sure the point really has this property, without
  // which the test would prove nothing.
  const vec3 behindLeft(-5.0f, 0.0f, -50.0f);
  const vec3 mirrored = camera.WorldToViewportPoint(behindLeft);
  // Mirrored: it lands inside the view, right of centre, though it lies to the left.
  ASSERT_TRUE(mirrored.x > 0.5f && mirrored.x <= 1.0f && mirrored.y >= 0.0f && mirrored.y <= 1.0f);
  s.PlaceTarget(behindLeft);
  ASSERT_TRUE(s.radar->IsShown());
  EXPECT_NEAR(s.Position().x, 50.0f, 0.5f);
  // The absolute value is taken because 180 and -180 are the same turn.
  EXPECT_NEAR(std::fabs(s.Angle()), 180.0f, 0.5f);
  // Straight behind: the indicator sits at the bottom, pointing down.
  s.PlaceTarget(vec3(0.0f, 0.0f, -50.0f));
  ASSERT_TRUE(s.radar->IsShown());
  EXPECT_NEAR(s.Position().y, 100.0f, 0.5f);
  EXPECT_NEAR(s.Angle(), -90.0f, 0.01f);
}

TEST(RadarTest, TheFillCyclesEveryTwoSecondsAndKeepsItsWorldTurn) {
  RadarScene s;
  s.PlaceTarget(vec3(100.0f, 0.0f, 10.0f));
  // PlaceTarget has already run one frame, which makes 60 in all.
  s.scene.StepFrames(59);  // game time 1 s
  EXPECT_NEAR(s.progress->GetFillAmount(), 0.5f, 0.01f);
  s.scene.StepFrames(60);  // 2 s
  // At the end of a cycle the fill may read just under 1 or just over 0. Shifting by half a cycle
  // brings both near 0.5: 0.99 becomes 0.49 and 0.01 becomes 0.51.
  EXPECT_NEAR(std::fmod(s.progress->GetFillAmount() + 0.5f, 1.0f), 0.5f, 0.01f);
  s.PlaceTarget(vec3(0.0f, 100.0f, 10.0f));
  EXPECT_NEAR(s.progress->GetTransform().GetEulerAngles().z, 180.0f, 0.01f);
}

TEST(RadarTest, WithoutATargetNothingShows) {
  RadarScene s;
  s.radar->SetTarget(nullptr);
  // This position shows the indicator when a target is set, so the missing target is what hides
  // it.
  s.PlaceTarget(vec3(100.0f, 0.0f, 10.0f));
  EXPECT_FALSE(s.radar->IsShown());
}

TEST(ScreenRayTest, FromInsideTheBoxTheDistanceToTheNearerCrossingIsNegative) {
  float t = 0.0f;
  ASSERT_TRUE(
      ScreenRay::IntersectBox(vec3(500, 1000, 0), vec3(-1, 0, 0), vec3(500, 1000, 0), vec3(900, 1800, 0.9f), t));
  // The box spans x from 50 to 950. Going left from 500, the ray's line crosses 950 at -450 and 50
  // at +450, and the smaller of the two is returned.
  EXPECT_FLOAT_EQ(t, -450.0f);
  ASSERT_TRUE(
      ScreenRay::IntersectBox(vec3(-100, 1000, 0), vec3(1, 0, 0), vec3(500, 1000, 0), vec3(900, 1800, 0.9f), t));
  EXPECT_FLOAT_EQ(t, 150.0f);
  // A box behind the start is no hit when the start lies outside, and a ray without direction hits
  // nothing even from inside.
  EXPECT_FALSE(ScreenRay::IntersectBox(vec3(-100, 1000, 0), vec3(-1, 0, 0), vec3(500, 1000, 0), vec3(900, 1800, 1), t));
  EXPECT_FALSE(ScreenRay::IntersectBox(vec3(500, 1000, 0), vec3(0.0f), vec3(500, 1000, 0), vec3(900, 1800, 1), t));
}

}  // namespace
