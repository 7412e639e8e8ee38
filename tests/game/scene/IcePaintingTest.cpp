#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/paint/PaintManager.h"
#include "game/penguin/PenguinDataLoader.h"
#include "game/penguin/PenguinFactory.h"
#include "game/scene/TestRoadScene.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec3;

constexpr float kFrame = 1.0f / 60.0f;

// The test road with a second penguin 12 units behind the first on the same line;
// both ride with the one held pointer. The leader paints on even frames, the
// follower reads back on odd ones.
class IceRace {
 public:
  explicit IceRace(bool leaderPaints) {
    scene.GetLog().SetEcho(false);
    built = TestRoadScene::Build(scene);
    PenguinFactory::Options options;
    options.name = "Follower";
    options.colliderTag = "Bot";
    follower = PenguinFactory::Build(scene, options);
    PenguinFactory::ApplyTuning(follower,
                                PenguinDataLoader::LoadNamed(scene.GetContent(), "player_in_level", scene.GetLog()));
    follower.movement->SetRoadSpline(built.road);
    follower.input->IsInputEnabled = true;
    const double behind = TestRoadScene::StartPercent - 12.0 / built.road->CalculateLength();
    const engine::SplineSample start = built.road->Evaluate(behind);
    const vec3 position = start.position + start.up * PenguinFactory::FeetDepth;
    follower.root->GetTransform().SetPositionAndRotation(position, engine::Math::LookRotation(start.forward, start.up));

    Leader().painter->framePaintModulo = 2;
    Leader().painter->framePaintModuloIndex = 0;
    Leader().painter->shouldPaint = leaderPaints;
    follower.painter->framePaintModulo = 2;
    follower.painter->framePaintModuloIndex = 1;
    scene.Start();
    scene.Step(kFrame);
    scene.GetInput().PushPointerDown(engine::vec2(scene.GetScreen().width * 0.5f, scene.GetScreen().height * 0.5f));
  }

  const PenguinParts& Leader() const { return built.penguin; }
  float FollowerSpeed() const { return glm::dot(follower.body->GetVelocity(), follower.movement->RoadForward()); }
  // Whether the texel the follower's next read-back would read is ice, read from the
  // GPU at once (the test may wait; the game never does).
  bool FollowerPointIsIce() const {
    const Paintable* segment = follower.onIceDetector->GetPaintable();
    if (!segment || !segment->GetMask()) return false;
    const glm::ivec2 texel = PaintManager::TexelAt(follower.onIceDetector->GetUvPosition());
    engine::GpuReadbackRequest request = engine::GpuReadback::Request(*segment->GetMask(), 0, texel.x, 1, texel.y, 1, 0,
                                                                      1, engine::ReadbackFormat::RGB8);
    for (int polls = 0; polls < 100000 && !request.IsDone(); ++polls) request.Update();
    return request.GetData().size() == 3 && request.GetData()[2] > PaintManager::IceBlueThreshold;
  }

  engine::Scene scene;
  TestRoadScene::Built built;
  PenguinParts follower;
};

class IcePainting : public testsupport::HeadlessGlTest {};

// The core mechanic: the leader's track turns snow into ice, and the follower on
// its line learns so from a read-back within two frames and goes faster.
TEST_F(IcePainting, FollowerOnTheLeadersTrackReadsIceWithinTwoFramesAndOutrunsSnow) {
  IceRace painted(true), unpainted(false);
  int reached = -1, onIce = -1;
  bool readIceEarly = false;
  float paintedSpeed = 0.0f, unpaintedSpeed = 0.0f, fastestOnIce = 0.0f;
  for (int frame = 1; frame <= 900; ++frame) {
    painted.scene.Step(kFrame);
    unpainted.scene.Step(kFrame);
    const bool followerOnIce = painted.follower.onIceDetector->IsOnIce();
    if (reached < 0 && painted.FollowerPointIsIce()) reached = frame;
    if (reached < 0 && followerOnIce) readIceEarly = true;
    if (onIce < 0 && followerOnIce) onIce = frame;
    if (followerOnIce) fastestOnIce = std::max(fastestOnIce, painted.FollowerSpeed());
    // Compare the two runs after the follower has ridden the track for 2 s.
    if (onIce > 0 && frame == onIce + 120) {
      paintedSpeed = painted.FollowerSpeed();
      unpaintedSpeed = unpainted.FollowerSpeed();
      break;
    }
  }
  ASSERT_GT(reached, 0) << "the follower never reached ice on the leader's track";
  EXPECT_FALSE(readIceEarly) << "the follower read ice before reaching the track";
  EXPECT_TRUE(painted.Leader().onIceDetector->GetPaintable() != nullptr);
  ASSERT_GT(onIce, 0);
  EXPECT_LE(onIce - reached, 2) << "reached the track on frame " << reached << ", read ice on frame " << onIce;
  // Ice tuning: above the snow speed limit (13 units/s), and faster than the same ride on snow.
  EXPECT_GT(fastestOnIce, 13.5f);
  EXPECT_GT(paintedSpeed, unpaintedSpeed + 1.0f);
  EXPECT_FALSE(unpainted.follower.onIceDetector->IsOnIce());
  for (const auto& entry : painted.scene.GetLog().Captured()) ADD_FAILURE() << entry.message;
}

}  // namespace
