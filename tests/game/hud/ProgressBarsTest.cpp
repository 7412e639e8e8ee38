/*
 * Exercises the progress bars of the race: a single bar's jumps and slides, the routing of player
 * and bot values to bars, their colours and the first-place marker. BarGroup builds the hierarchy
 * without starting it, so a test can still add components or switch objects off before Start().
 * After that, values are set on the bars and frames are stepped, because slides and the leader
 * check advance with frames. The frame counter matters for the leader tests, which run to exact
 * frame numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "game/hud/BotProgressGroupValueSetter.h"
#include "game/hud/LevelProgressController.h"
#include "game/hud/MainPlayerProgressHandler.h"
#include "game/hud/ProgressColorChanger.h"
#include "game/hud/ProgressFirstPlaceChanger.h"
#include "game/hud/ProgressGroupColorChanger.h"
#include "game/hud/ProgressGroupFirstPlaceHandler.h"

namespace {

using engine::vec4;

// A bar group of `count` bars under one object, each a slider with its controller,
// colour changer (one image) and first-place marker.
class BarGroup {
 public:
  // Bars are built before the group's handlers are added. Passing false leaves `leader` and
  // `botBars` null, so tests that do this must not use them.
  explicit BarGroup(int count, bool withHandlers = true) {
    scene.GetLog().SetEcho(false);
    group = &scene.CreateObject("Group");
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& bar = scene.CreateObject("Bar", &group->GetTransform());
      auto& slider = bar.AddComponent<engine::Slider>();
      auto& controller = bar.AddComponent<LevelProgressController>();
      controller.SetLevelSlider(slider);
      engine::SceneObject& fill = scene.CreateObject("Fill", &bar.GetTransform());
      images.push_back(&fill.AddComponent<engine::Image>());
      bar.AddComponent<ProgressColorChanger>().SetImages(*images.back(), nullptr, nullptr);
      engine::SceneObject& first = scene.CreateObject("First", &bar.GetTransform());
      engine::SceneObject& other = scene.CreateObject("Other", &bar.GetTransform());
      markers.push_back(&bar.AddComponent<ProgressFirstPlaceChanger>());
      markers.back()->SetIndicators(first, other);
      bars.push_back(&controller);
    }
    if (withHandlers) {
      leader = &group->AddComponent<ProgressGroupFirstPlaceHandler>();
      botBars = &group->AddComponent<BotProgressGroupValueSetter>();
    }
  }

  void Start() {
    scene.Start();
    scene.StepFrames(1);  // frame 1
  }
  // Runs frames until the frame counter reaches `frame`.
  void RunToFrame(int frame) {
    while (scene.GetTime().frameCount < frame) scene.StepFrames(1);
  }
  // Sets the bars without animation, so the values hold at once. There must be no more values than
  // bars, as the index is not checked.
  void Set(std::vector<float> values) {
    for (std::size_t i = 0; i < values.size(); ++i) bars[i]->SetProgress(values[i], false);
  }
  // Returns the index of the marked bar, -1 if none is marked and -2 if several are. With bars 1
  // and 3 both marked the count is 2 and the result -2, so a marker left behind on an old leader
  // cannot pass for a valid answer.
  int Marked() const {
    int marked = -1, count = 0;
    for (std::size_t i = 0; i < markers.size(); ++i)
      if (markers[i]->IsFirstPlace()) marked = static_cast<int>(i), ++count;
    return count > 1 ? -2 : marked;
  }

  engine::Scene scene;
  engine::SceneObject* group = nullptr;
  std::vector<LevelProgressController*> bars;
  std::vector<engine::Image*> images;
  std::vector<ProgressFirstPlaceChanger*> markers;
  ProgressGroupFirstPlaceHandler* leader = nullptr;
  BotProgressGroupValueSetter* botBars = nullptr;
};

TEST(LevelProgressControllerTest, AnUnanimatedSetJumpsAndAnAnimatedOneSlidesInHalfASecond) {
  BarGroup g(1, false);
  g.Start();
  LevelProgressController& bar = *g.bars[0];
  bar.SetProgress(0.3f, false);
  EXPECT_FLOAT_EQ(bar.GetProgress(), 0.3f);
  bar.SetProgress(0.8f, true);
  // A quarter of a second in, the bar must be strictly between its old and new values. The 16
  // frames below bring the total to 31, one more than the half second needs.
  g.scene.StepFrames(15);
  EXPECT_GT(bar.GetProgress(), 0.3f);
  EXPECT_LT(bar.GetProgress(), 0.8f);
  g.scene.StepFrames(16);
  EXPECT_FLOAT_EQ(bar.GetProgress(), 0.8f);
}

TEST(LevelProgressControllerTest, ANewAnimatedSetRestartsFromWhereTheBarIsSoItNeverJumpsBack) {
  BarGroup g(1, false);
  g.Start();
  LevelProgressController& bar = *g.bars[0];
  bar.SetProgress(0.5f, true);
  float previous = 0.0f;
  // A slide takes 30 frames, so a restart every 8 frames interrupts it each time. The targets
  // climb from 0.5 at frame 0 through 0.54 at frame 8 to 0.78 at frame 56.
  for (int frame = 0; frame < 60; ++frame) {
    // Every 8th frame a new, higher value arrives while the slide still runs.
    if (frame % 8 == 0) bar.SetProgress(0.5f + frame * 0.005f, true);
    g.scene.StepFrames(1);
    EXPECT_GE(bar.GetProgress(), previous) << "frame " << frame;
    previous = bar.GetProgress();
  }
}

// Regression: a bot's bar set to 0 without animation at a level load crept back up
// to its last value while the slide from its last animated set was still running.
TEST(LevelProgressControllerTest, AJumpStopsARunningSlideSoTheBarStaysWhereItWasPut) {
  BarGroup g(1, false);
  g.Start();
  LevelProgressController& bar = *g.bars[0];
  bar.SetProgress(0.85f, true);
  g.scene.StepFrames(5);
  bar.SetProgress(0.0f, false);
  // About 25 frames of the old slide were left, so 40 are enough for it to pull the bar up again
  // if the jump had not ended it.
  g.scene.StepFrames(40);
  EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);
  // The next animated set slides from there.
  bar.SetProgress(0.3f, true);
  g.scene.StepFrames(10);
  EXPECT_GT(bar.GetProgress(), 0.0f);
  EXPECT_LT(bar.GetProgress(), 0.3f);
  g.scene.StepFrames(25);
  EXPECT_FLOAT_EQ(bar.GetProgress(), 0.3f);
}

TEST(LevelProgressControllerTest, ResetStopsTheSlideAndEmptiesTheBar) {
  BarGroup g(1, false);
  g.Start();
  LevelProgressController& bar = *g.bars[0];
  bar.SetProgress(0.9f, true);
  g.scene.StepFrames(5);
  bar.Reset();
  // As with a jump, the wait outlasts the rest of the interrupted slide. The animated set that
  // follows shows that a reset bar can still slide.
  g.scene.StepFrames(40);
  EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);
  bar.SetProgress(0.4f, true);
  g.scene.StepFrames(31);
  EXPECT_FLOAT_EQ(bar.GetProgress(), 0.4f);
}

TEST(MainPlayerProgressHandlerTest, TheActiveLayoutGetsThePlayersValue) {
  for (bool defaultActive : {true, false}) {
    BarGroup g(2, false);
    auto& front = g.scene.CreateObject("Front").AddComponent<MainPlayerProgressHandler>();
    front.SetControllers(g.bars[0], g.bars[1]);
    // The layout is chosen by which bar object is active, so this happens before the scene starts
    // and before a value is set. With the first bar off, the value goes to the second one.
    g.bars[0]->GetSceneObject().SetActive(defaultActive);
    g.Start();
    front.SetProgress(0.6f, false);
    EXPECT_FLOAT_EQ(g.bars[defaultActive ? 0 : 1]->GetProgress(), 0.6f) << defaultActive;
    EXPECT_FLOAT_EQ(g.bars[defaultActive ? 1 : 0]->GetProgress(), 0.0f) << defaultActive;
    EXPECT_FLOAT_EQ(front.GetProgress(), 0.6f);
  }
}

TEST(BotProgressGroupValueSetterTest, BotIGetsTheBarAfterThePlayersAndUnknownIndicesAreIgnored) {
  BarGroup g(4);
  g.Start();
  // Bar 0 belongs to the player, which leaves three of the four for bots. Bot 0 therefore writes
  // to bar 1 and bot 2 to bar 3.
  EXPECT_EQ(g.botBars->GetBotBarCount(), 3);
  g.botBars->SetProgress(0, 0.25f, false);
  g.botBars->SetProgress(2, 0.75f, false);
  // Bot 3 would need a fifth bar, and bot -1 would land on the player's bar, which is why bar 0 is
  // expected to stay at 0.
  g.botBars->SetProgress(3, 0.9f, false);
  g.botBars->SetProgress(-1, 0.9f, false);
  EXPECT_FLOAT_EQ(g.bars[0]->GetProgress(), 0.0f);
  EXPECT_FLOAT_EQ(g.bars[1]->GetProgress(), 0.25f);
  EXPECT_FLOAT_EQ(g.bars[3]->GetProgress(), 0.75f);
  // Found by the first lookup, though it does not register itself.
  EXPECT_EQ(BotProgressGroupValueSetter::Instance(g.scene), g.botBars);
  g.botBars->Reset();
  EXPECT_FLOAT_EQ(g.bars[3]->GetProgress(), 0.0f);
}

TEST(ProgressGroupColorChangerTest, BarIGetsColourIInHierarchyOrder) {
  BarGroup g(3);
  const std::vector<vec4> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // The colours are handed over before Start(), and the images are read after the first frame.
  g.group->AddComponent<ProgressGroupColorChanger>().SetColors(colors);
  g.Start();
  for (std::size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(g.images[i]->GetColor(), colors[i]) << i;
}

// One race situation: the progress of the four bars, the player's first, and the index expected to
// carry the marker, or -1 for none.
struct LeaderCase {
  const char* name;
  std::vector<float> values;
  int marked;
};

class FirstPlaceTest : public ::testing::TestWithParam<LeaderCase> {};

TEST_P(FirstPlaceTest, TheMarkerSitsOnTheLeader) {
  BarGroup g(4);
  g.Start();
  EXPECT_EQ(g.Marked(), -1);
  g.Set(GetParam().values);
  // The first check of the leader that can see these values falls on frame 5, since Start() has
  // already used frame 1.
  g.RunToFrame(5);
  EXPECT_EQ(g.Marked(), GetParam().marked);
  EXPECT_EQ(g.leader->GetCurrentFirstPlaceIndex(), GetParam().marked);
}

// In the tie, bars 1 and 2 both stand at 0.5 and the lower index wins. In the last case the best
// value is 0.05, too little to count as a lead, so nobody is marked.
INSTANTIATE_TEST_SUITE_P(Leaders, FirstPlaceTest,
                         ::testing::Values(LeaderCase{"PlayerAhead", {0.4f, 0.2f, 0.3f, 0.1f}, 0},
                                           LeaderCase{"LastBotAhead", {0.4f, 0.2f, 0.3f, 0.6f}, 3},
                                           LeaderCase{"TieGoesToTheEarlierBar", {0.2f, 0.5f, 0.5f, 0.1f}, 1},
                                           LeaderCase{"NobodyPastTheStart", {0.05f, 0.05f, 0.01f, 0.0f}, -1}),
                         [](const ::testing::TestParamInfo<LeaderCase>& info) { return info.param.name; });

TEST(FirstPlaceTest, TheLeaderIsCheckedOnEveryFifthFrameOnly) {
  BarGroup g(2);
  g.Start();
  g.Set({0.3f, 0.1f});
  g.RunToFrame(5);
  EXPECT_EQ(g.Marked(), 0);
  g.Set({0.3f, 0.6f});
  // The bot overtakes right after the check on frame 5, so the marker is out of date up to frame 9
  // and moves on frame 10.
  g.RunToFrame(9);
  EXPECT_EQ(g.Marked(), 0);
  g.RunToFrame(10);
  EXPECT_EQ(g.Marked(), 1);
  // A new race: every bar back at the start keeps the last leader marked.
  g.Set({0.0f, 0.0f});
  // Frame 20 takes in the checks on frames 15 and 20, so the marker is shown to survive repeated
  // checks with no leader.
  g.RunToFrame(20);
  EXPECT_EQ(g.Marked(), 1);
}

}  // namespace
