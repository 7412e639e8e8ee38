#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollower.h"

namespace {

// The race camera in the whole race: the player's penguin switches its rigs.
TEST(RaceCameraTest, TheCameraTakesTheIntroAtLoadTheRaceRigAtTheStartAndTheOrbitAtTheFinish) {
  RaceFixture race;
  race.Frames(2);
  CameraFollower& camera = *CameraFollower::Instance(race.scene);
  EXPECT_EQ(camera.GetCameraState(), CameraState::Intro);
  EXPECT_TRUE(camera.IsFlipRotation());
  EXPECT_FLOAT_EQ(camera.GetMinMaxY().min, 2.5f);

  race.Frames(35);
  race.Press();
  ASSERT_TRUE(race.RunUntil([&race] { return race.Started(); }, 2.0f));
  EXPECT_EQ(camera.GetCameraState(), CameraState::InGame);
  EXPECT_FALSE(camera.IsFlipRotation());
  EXPECT_FLOAT_EQ(camera.GetMinMaxY().min, 10.0f);

  // Hold on to the finish.
  ASSERT_TRUE(race.RunUntil([&race] { return !race.Started(); }, 60.0f));
  EXPECT_EQ(camera.GetCameraState(), CameraState::Finish);
  EXPECT_TRUE(camera.IsFlipRotation());
  EXPECT_FLOAT_EQ(camera.GetMinMaxY().min, 8.0f);
}

TEST(RaceCameraTest, ALevelLoadPutsTheCameraBackToItsPlacedPose) {
  RaceFixture race;
  engine::Transform& camera = race.built.camera->GetTransform();
  const engine::vec3 placed = camera.GetPosition();
  race.Frames(120);
  ASSERT_GT(glm::length(camera.GetPosition() - placed), 5.0f);
  // A replay reloads the level, which resets the camera; the intro rig then moves it on.
  race.Ui().OnReplayBtnClick();
  EXPECT_LT(glm::length(camera.GetPosition() - placed), 0.01f);
}

}  // namespace
