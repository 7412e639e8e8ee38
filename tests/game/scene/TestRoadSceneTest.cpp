#include "game/scene/TestRoadScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/ui/TextLabel.h"
#include "game/scene/TestRoadPointerScript.h"

namespace {

using engine::vec2;
using engine::vec3;
using State = Jumper::JumperState;

constexpr float kFrame = 1.0f / 60.0f;

// The test road run headless (no renderer) on a surface set by hand, with the
// pointer pushed by the test.
class TestRoad {
 public:
  explicit TestRoad(bool onIce = false, bool scriptedPointer = false) {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    TestRoadScene::Options options;
    options.scriptedPointer = scriptedPointer;
    built = TestRoadScene::Build(scene, options);
    // The surface stays as set: the penguin neither paints nor reads its masks back
    // (which it would once a test program has made a GL context current).
    built.penguin.painter->framePaintModulo = 0;
    built.penguin.onIceDetector->SetIsOnIce(onIce);
    scene.Start();
    Frame();
  }

  void Frame() {
    scene.Step(kFrame);
    const float offset = std::fabs(Lateral());
    if (offset > widestOffset) widestOffset = offset;
  }
  // Runs frames until `done` holds or `seconds` pass; returns the seconds taken (or -1).
  template <class Done>
  float RunUntil(Done done, float seconds) {
    for (int frame = 1; frame <= static_cast<int>(seconds / kFrame); ++frame) {
      Frame();
      if (done()) return frame * kFrame;
    }
    return -1.0f;
  }
  void Run(float seconds) {
    RunUntil([] { return false; }, seconds);
  }

  vec2 Screen(float x) const {
    return vec2(x * static_cast<float>(scene.GetScreen().width), 0.5f * static_cast<float>(scene.GetScreen().height));
  }
  void Press(float x = 0.5f) { scene.GetInput().PushPointerDown(Screen(x)); }
  void MoveTo(float x) { scene.GetInput().PushPointerMove(Screen(x)); }
  void Release() { scene.GetInput().PushPointerUp(Screen(0.5f)); }

  State JumperState() const { return built.penguin.jumper->State(); }
  vec3 Position() const { return built.penguin.root->GetTransform().GetPosition(); }
  // Offset from the road's centre line, to the right of travel.
  float Lateral() const {
    const engine::SplineSample s = built.road->Project(Position());
    return glm::dot(Position() - s.position, s.Right());
  }
  float ForwardSpeed() const {
    return glm::dot(built.penguin.body->GetVelocity(), built.penguin.movement->RoadForward());
  }
  float RoadPercent() const { return built.penguin.movement->RoadPercent(); }

  engine::Scene scene;
  TestRoadScene::Built built;
  float widestOffset = 0.0f;
};

constexpr float kHalfRoad = TestRoadScene::RoadWidth / 2.0f;

// Issue 14: a broken tuning file shows on screen, not only in the log.
TEST(TestRoadScene, BrokenTuningFileShowsANoticeNamingIt) {
  engine::Scene clean;
  clean.GetLog().SetEcho(false);
  EXPECT_FALSE(TestRoadScene::Build(clean).contentNotice);

  engine::Scene broken;
  broken.GetLog().SetEcho(false);
  TestRoadScene::Options options;
  options.tuning = "no_such_tuning";
  const TestRoadScene::Built built = TestRoadScene::Build(broken, options);
  ASSERT_TRUE(built.contentNotice);
  EXPECT_NE(built.contentNotice->GetText().find("penguins/no_such_tuning.json"), std::string::npos);
  EXPECT_TRUE(built.contentNotice->IsActiveAndEnabled());
}

TEST(TestRoadScene, HeldPointerHopsSlidesAndRidesDownTheRoadThenReleaseWalks) {
  TestRoad road;
  road.Press();
  EXPECT_GT(road.RunUntil([&] { return road.JumperState() == State::Jump; }, 3.0f), 0.0f);
  EXPECT_GT(road.RunUntil([&] { return road.JumperState() == State::Sliding; }, 3.0f), 0.0f);
  road.Run(4.0f);
  const float percent = road.RoadPercent();
  EXPECT_GT(percent, 0.02f);
  road.Run(2.0f);
  EXPECT_GT(road.RoadPercent(), percent + 0.02f);
  EXPECT_EQ(road.JumperState(), State::Sliding);

  road.Release();
  EXPECT_GT(road.RunUntil([&] { return road.JumperState() == State::Walking; }, 5.0f), 0.0f);
  EXPECT_LT(road.widestOffset, kHalfRoad);
  EXPECT_TRUE(road.built.penguin.suspension->IsInGround());
  for (const auto& entry : road.scene.GetLog().Captured()) ADD_FAILURE() << entry.message;
}

TEST(TestRoadScene, ScriptedFingerPlaysARunAndLetsGo) {
  TestRoad road(false, true);
  road.Run(13.0f);
  EXPECT_TRUE(road.built.pointerScript->IsDone());
  EXPECT_EQ(road.JumperState(), State::Walking);
  EXPECT_GT(road.RoadPercent(), 0.05f);
  EXPECT_LT(road.widestOffset, kHalfRoad);
}

TEST(TestRoadScene, PenguinHeldToTheEndStartsOverAtTheTop) {
  TestRoad road;
  road.Press();
  // The road takes about 47 s to ride down with the finger held; allow for the wait at the end.
  bool reachedEnd = false;
  const float seconds = road.RunUntil(
      [&] {
        reachedEnd = reachedEnd || road.built.road->Project(road.Position()).percent >= 0.99;
        return reachedEnd && road.RoadPercent() == 0.0f;
      },
      90.0f);
  EXPECT_GT(seconds, 0.0f);
  EXPECT_LT(road.built.road->Project(road.Position()).percent, TestRoadScene::StartPercent + 0.01);
  EXPECT_EQ(road.JumperState(), State::Walking);
}

// What the authored racing tuning promises, measured on both surfaces.
class TestRoadTuning : public ::testing::TestWithParam<bool> {};

TEST_P(TestRoadTuning, HeldPenguinReachesHopSpeedInAboutASecond) {
  TestRoad road(GetParam());
  road.Press();
  const float seconds = road.RunUntil([&] { return road.JumperState() != State::Walking; }, 3.0f);
  EXPECT_GE(seconds, 0.5f);
  EXPECT_LE(seconds, 1.5f);
}

TEST_P(TestRoadTuning, FullWidthDragCrossesTheRoadInAboutASecond) {
  TestRoad road(GetParam());
  road.Press(0.0f);
  road.Run(3.0f);
  const float start = road.Lateral();
  int frame = 0;
  const float seconds = road.RunUntil(
      [&] {
        road.MoveTo(std::fmin(1.0f, ++frame / 30.0f));
        return road.Lateral() - start >= TestRoadScene::RoadWidth;
      },
      3.0f);
  EXPECT_GE(seconds, 0.6f);
  EXPECT_LE(seconds, 1.5f);
}

// A drag of a tenth of the screen width, held: a clear move across that stays on the
// road (measured against the same run without the drag, which the bends carry aside).
TEST(TestRoadTuning, TenthWidthDragMovesAClearButSafeWayAcross) {
  float moved[2][4];
  float widest = 0.0f;
  for (int drag = 0; drag < 2; ++drag) {
    TestRoad road;
    road.Press();
    road.Run(3.0f);
    road.widestOffset = 0.0f;
    for (int frame = 1; frame <= 240; ++frame) {
      road.MoveTo(0.5f + (drag ? 0.1f : 0.0f) * std::fmin(1.0f, frame / 6.0f));
      road.Frame();
      if (frame % 60 == 0) moved[drag][frame / 60 - 1] = road.Lateral();
    }
    widest = road.widestOffset;
  }
  EXPECT_GT(moved[1][0] - moved[0][0], 1.2f);
  EXPECT_LT(moved[1][0] - moved[0][0], 3.0f);
  EXPECT_LT(moved[1][3] - moved[0][3], 6.0f);
  EXPECT_LT(widest, kHalfRoad - 1.0f);
}

TEST_P(TestRoadTuning, ReleasedPenguinBrakesToWalkingWithinAFewSeconds) {
  TestRoad road(GetParam());
  road.Press();
  road.Run(4.0f);
  ASSERT_EQ(road.JumperState(), State::Sliding);
  road.Release();
  const float seconds = road.RunUntil([&] { return road.JumperState() == State::Walking; }, 6.0f);
  EXPECT_GT(seconds, 0.5f);
  EXPECT_LE(seconds, 4.0f);
  EXPECT_LT(road.ForwardSpeed(), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, TestRoadTuning, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Ice" : "Snow");
                         });

TEST(TestRoadTuning, IceTopSpeedIsAtLeastAFifthAboveSnow) {
  float top[2];
  for (int ice = 0; ice < 2; ++ice) {
    TestRoad road(ice == 1);
    road.Press();
    road.Run(5.0f);
    top[ice] = road.ForwardSpeed();
  }
  EXPECT_GT(top[0], 9.0f);
  EXPECT_GE(top[1], 1.2f * top[0]);
}

TEST(TestRoadTuning, HeldPenguinStaysOnTheSnowRoadAllTheWayDown) {
  TestRoad road;
  road.Press();
  EXPECT_GT(road.RunUntil([&] { return road.RoadPercent() >= 1.0f; }, 80.0f), 0.0f);
  EXPECT_LT(road.widestOffset, kHalfRoad - 1.0f);
  EXPECT_TRUE(road.built.penguin.suspension->IsInGround());
}

}  // namespace
