#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "game/scene/RaceScene.h"

namespace {

// Sliding frames of a lone player (the automatic player drives it) on one level in
// which its on-ice flag reads ice, with or without painting its track. The race
// runs on the CPU graphics device, whose read-backs answer on a fixed frame, so
// both rides are the same every run whatever the machine's load (on the GL context
// an answer comes when the rasterizer is done, which shifts the ride a little).
struct LoneRide {
  int sliding = 0;
  int onIce = 0;
};

LoneRide RideAlone(int level, bool paints) {
  engine::CpuGraphicsDevice device;
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  RaceScene::Options options;
  options.contentRoot = PENGUIN_CONTENT_DIR;
  options.automaticPlayer = true;
  options.bots = 0;
  options.fixedLevelIndex = level;
  options.races = 1;
  RaceScene::Built built = RaceScene::Build(scene, options);
  const PenguinParts& player = built.penguins[0];
  player.painter->shouldPaint = paints;
  scene.Start();
  LoneRide ride;
  for (int frame = 0; frame < 1500; ++frame) {
    scene.Step(1.0f / 60.0f);
    if (player.jumper->State() != Jumper::JumperState::Sliding) continue;
    ++ride.sliding;
    if (player.onIceDetector->IsOnIce()) ++ride.onIce;
  }
  return ride;
}

class OwnTrack : public ::testing::TestWithParam<int> {};

// The on-ice test looks 0.02 of a segment ahead of the penguin: on segments long
// enough that lies beyond the penguin's own fresh stroke, so a penguin's own track
// never turns its road to ice; only the tracks of others do.
TEST_P(OwnTrack, LoneSlidingPenguinDoesNotReadItsOwnTrackAsIce) {
  const LoneRide painting = RideAlone(GetParam(), true);
  const LoneRide clean = RideAlone(GetParam(), false);
  ASSERT_GT(painting.sliding, 300);
  // A few frames may differ: after a crash the penguin can cross its older track.
  EXPECT_LE(std::abs(painting.onIce - clean.onIce), painting.sliding / 20)
      << "ice on " << painting.onIce << " of " << painting.sliding << " sliding frames while painting, " << clean.onIce
      << " of " << clean.sliding << " without";
}

// The first level (its segments are the shortest, 110 units) and the last one.
INSTANTIATE_TEST_SUITE_P(Levels, OwnTrack, ::testing::Values(0, 7));

}  // namespace
