/*
 * Drives the developer commands against a full race scene and checks their effect on levels,
 * results, road segments and time. The fixture adds the panel and subscribes to the level events
 * before the first frame, so the events list holds what was raised from then on, in order. Further
 * tests read the racer rows and check which pointer holds reach the race while the panel is open.
 * The last one calls the commands on a bare scene, where they must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debugui/DebugUi.h"
#include "game/devtools/DeveloperCommands.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/devtools/RacerRow.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelEnvironment.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/scene/RaceFixture.h"

namespace {

// The race scene with the developer panel on it and a record of the game manager's level events.
class DeveloperPanelTest : public ::testing::Test {
 protected:
  DeveloperPanelTest() {
    race.scene.CreateObject("Developer Panel").AddComponent<DeveloperPanel>();
    GameManager& game = *race.built.gameManager;
    game.LevelStartEvent.Subscribe([this](int level) { events.push_back("start " + std::to_string(level)); });
    game.LevelFailEvent.Subscribe([this](int level) { events.push_back("fail " + std::to_string(level)); });
    game.LevelCompletedEvent.Subscribe([this](int level) { events.push_back("completed " + std::to_string(level)); });
    // std::to_string writes a float with six decimals, so a ratio of 0.5 is recorded as "progress
    // 0.500000".
    race.built.levelManager->LevelProgressUpdateEvent.Subscribe(
        [this](float ratio) { events.push_back("progress " + std::to_string(ratio)); });
    race.Frames(1);
  }

  RaceFixture race;
  std::vector<std::string> events;
};

TEST_F(DeveloperPanelTest, LevelCommandsLoadLevelsAsTheLevelManagerDoes) {
  engine::Scene& scene = race.scene;
  const LevelEnvironment* first = race.built.levelManager->GetLevelEnvironment();
  ASSERT_TRUE(DeveloperCommands::LoadCurrentLevel(scene));
  // Loading the current level builds a new environment even though the index stays at 0.
  EXPECT_NE(race.built.levelManager->GetLevelEnvironment(), first);
  EXPECT_EQ(DeveloperCommands::CurrentLevelIndex(scene), 0);
  ASSERT_TRUE(DeveloperCommands::LoadNextLevel(scene));
  EXPECT_EQ(DeveloperCommands::CurrentLevelIndex(scene), 1);
  EXPECT_EQ(race.built.levelManager->GetCurrentLevelData()->source, "levels/b.json");
  // A fixed index loads that level; only the next-level command moves the current index.
  ASSERT_TRUE(DeveloperCommands::LoadLevel(scene, 0));
  EXPECT_EQ(race.built.levelManager->GetCurrentLevelData()->source, "levels/a.json");
  EXPECT_EQ(DeveloperCommands::CurrentLevelIndex(scene), 1);
  race.Frames(1);
}

TEST_F(DeveloperPanelTest, TestResultsDriveTheWinLossAndProgressPathsWithoutARace) {
  engine::Scene& scene = race.scene;
  ASSERT_TRUE(DeveloperCommands::TestProgressEvent(scene));
  ASSERT_TRUE(DeveloperCommands::TestFailEvent(scene));
  ASSERT_TRUE(DeveloperCommands::TestCompleteEvent(scene));
  // Comparing the whole list also proves that no other event was raised, such as a level start.
  EXPECT_EQ(events, (std::vector<std::string>{"progress 0.500000", "fail 0", "completed 0"}));
  // The completed event carries the level just finished, 0, while the stored level has already
  // moved on to 1.
  EXPECT_EQ(race.StoredLevel(), 1);
  EXPECT_FALSE(race.Started());
}

TEST_F(DeveloperPanelTest, RebuiltRoadSegmentsKeepTheLevelsMasks) {
  RoadMeshPlacer* road = race.built.levelManager->GetLevelEnvironment()->GetRoadMeshPlacer();
  ASSERT_NE(road, nullptr);
  // A copy, unlike the reference taken after the rebuild: a reference here would show the new
  // segments and the old ones could not be checked.
  const std::vector<engine::Ref<Paintable>> before = road->GetPaintables();
  const auto textures = road->GetLevelTextures();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(DeveloperCommands::RebuildRoadSegments(race.scene));
  // The references to the old segments are checked after a frame has run, not straight after the
  // command.
  race.Frames(1);
  const std::vector<engine::Ref<Paintable>>& after = road->GetPaintables();
  // Equal sizes are asserted first because the loop indexes both lists with the same i.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(after[i]) << i;
    EXPECT_FALSE(before[i]) << "the old segment " << i << " is gone";
  }
  EXPECT_EQ(road->GetLevelTextures(), textures);
}

// The scale is held within 0 to 4, so 9 becomes 4 and -1 becomes 0. At 0 the scene's time must not
// move at all over five frames, hence the exact comparison.
TEST_F(DeveloperPanelTest, TimeScaleIsClampedAndPauses) {
  DeveloperCommands::SetTimeScale(race.scene, 9.0f);
  EXPECT_EQ(race.scene.GetTimeSettings().timeScale, 4.0f);
  DeveloperCommands::SetTimeScale(race.scene, -1.0f);
  EXPECT_EQ(race.scene.GetTimeSettings().timeScale, 0.0f);
  const double time = race.scene.GetTime().time;
  race.Frames(5);
  EXPECT_EQ(race.scene.GetTime().time, time);
}

TEST_F(DeveloperPanelTest, RacerRowsShowEveryPenguinsState) {
  // One row for each of the four penguins, with the player's row first. The states are those
  // before the race starts, so the rows must be collected without a press.
  const std::vector<RacerRow> rows = RacerRow::Collect(race.scene);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "You");
  for (const RacerRow& row : rows) {
    EXPECT_EQ(row.tuning, "before race");
    EXPECT_EQ(row.stun, "-");
    EXPECT_EQ(row.jumper, "Walking");
    EXPECT_GE(row.roadPercent, 0.0f);
    EXPECT_LT(row.roadPercent, 0.2f);
  }
}

TEST_F(DeveloperPanelTest, AHoldOnThePanelDoesNotStartTheRaceAndOneBesideItDoes) {
  engine::DebugUi& ui = race.scene.GetSystem<engine::DebugUi>();
  ui.SetOpen(true);
  race.Frames(40);
  // Inside the panel's window (from a tenth to about half of the screen's height).
  const engine::vec2 onPanel(540.0f, 1920.0f - 800.0f);
  race.scene.GetInput().PushPointerDown(onPanel);
  race.Frames(10);
  EXPECT_TRUE(ui.HasPointer());
  EXPECT_FALSE(race.Started());
  // The first hold has to end before Press, so that the second one counts as a new press beside
  // the panel.
  race.scene.GetInput().PushPointerUp(onPanel);
  race.Frames(2);
  race.Press();
  race.Frames(2);
  EXPECT_TRUE(race.Started());
  // Guards front(), which is undefined on an empty vector.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "start 0");
}

TEST(DeveloperCommandsTest, ASceneWithoutTheGamesManagersRefusesTheCommands) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  scene.Start();
  EXPECT_FALSE(DeveloperCommands::LoadCurrentLevel(scene));
  EXPECT_FALSE(DeveloperCommands::LoadNextLevel(scene));
  EXPECT_FALSE(DeveloperCommands::LoadLevel(scene, 2));
  // The index is -1 here because 0 is a valid level.
  EXPECT_EQ(DeveloperCommands::CurrentLevelIndex(scene), -1);
  EXPECT_FALSE(DeveloperCommands::TestFailEvent(scene));
  EXPECT_FALSE(DeveloperCommands::TestCompleteEvent(scene));
  EXPECT_FALSE(DeveloperCommands::TestProgressEvent(scene));
  EXPECT_FALSE(DeveloperCommands::RebuildRoadSegments(scene));
}

}  // namespace
