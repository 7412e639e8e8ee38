/*
 * Plays whole races frame by frame without a renderer and checks that race events, the stored
 * level index and the loaded level agree. RaceFixture builds and starts the scene on a temporary
 * content folder; a test then moves the pointer, steps frames and reads the resulting state.
 * FlowRecorder subscribes before the first frame, so its list holds the race events in order. A
 * win changes the stored index at once, while the loaded level waits for the button event. The
 * last tests damage the content before the fixture reads it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "game/flow/FinishLine.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/PlayersManager.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/penguin/PenguinMovementController.h"

namespace {

// Subscribes to the game manager's four events and remembers what came.
struct FlowRecorder {
  // The handlers capture this, so the recorder must stay at one address for as long as the events
  // can be raised.
  explicit FlowRecorder(GameManager& gm) {
    gm.LevelStartEvent.Subscribe([this](int i) { events.push_back("start " + std::to_string(i)); });
    gm.LevelCompletedEvent.Subscribe([this](int i) { events.push_back("completed " + std::to_string(i)); });
    gm.LevelFailEvent.Subscribe([this](int i) { events.push_back("fail " + std::to_string(i)); });
    gm.LevelRestartEvent.Subscribe([this](int i) { events.push_back("restart " + std::to_string(i)); });
  }
  std::vector<std::string> events;
};

TEST(RaceFlow, AFingerHeldFromTheFirstFrameStartsTheRaceOnFrame31) {
  RaceFixture race(0);
  race.Press();
  race.Frames(30);
  EXPECT_FALSE(race.Started());
  race.Frames(1);
  EXPECT_EQ(race.Frame(), 31);
  EXPECT_TRUE(race.Started());
  EXPECT_TRUE(race.built.characters[0]->IsInRace());
  EXPECT_FALSE(race.built.gameManager->IsEnabled());
}

TEST(RaceFlow, AWonRaceStoresTheNextIndexAndTheNextLevelButtonLoadsIt) {
  RaceFixture race(0);
  FlowRecorder recorder(*race.built.gameManager);
  // Waiting out the 31 opening frames without a touch means the later press starts the race
  // straight away.
  race.Frames(31);
  race.Press();
  // The list is empty before the start and ends in "start 0" during the race, so the first event
  // after that stops the loop, whether a win or a loss.
  ASSERT_TRUE(race.RunUntil([&] { return !recorder.events.empty() && recorder.events.back() != "start 0"; }, 30.0f));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start 0", "completed 0"}));
  EXPECT_EQ(race.StoredLevel(), 1);
  EXPECT_FALSE(race.Started());
  EXPECT_EQ(race.built.levelManager->CurrentLevelIndex(), 0);

  // The handler loads the level inside Raise: the index is already 1 before another frame is
  // stepped.
  race.Ui().NextLevelBtnClickedEvent.Raise();
  EXPECT_EQ(race.built.levelManager->CurrentLevelIndex(), 1);
  // The finger is still down: the next race starts once the six-frame re-arm is over.
  race.Frames(6);
  EXPECT_FALSE(race.Started());
  race.Frames(1);
  EXPECT_TRUE(race.Started());
  EXPECT_EQ(recorder.events.back(), "start 1");
}

TEST(RaceFlow, ALostRaceStoresNothingAndReplayLoadsTheSameIndex) {
  // Stored level 1 picks the second entry of the level list, so the events below carry index 1.
  RaceFixture race(3, 1);
  FlowRecorder recorder(*race.built.gameManager);
  race.Frames(31);
  race.Press();
  race.Frames(2);
  ASSERT_TRUE(race.Started());
  // The bots go first: put them just before the finish line, moving on.
  FinishLine* finish = race.built.levelManager->GetLevelEnvironment()->GetFinishLine();
  const engine::vec3 line = finish->GetTransform().GetPosition();
  for (std::size_t i = 1; i < race.built.characters.size(); ++i) {
    engine::RigidBody& body = *race.built.characters[i]->GetRigidbody();
    // Bots 1 to 3 land at x offsets -4, 0 and 4, inside the 12-unit road. At 12 units per second
    // the 3 units to the line take about a quarter of a second, well ahead of the player.
    body.SetPosition(line + engine::vec3(-4.0f + 4.0f * static_cast<float>(i - 1), -1.0f, -3.0f));
    body.SetVelocity(engine::vec3(0.0f, 0.0f, 12.0f));
  }
  ASSERT_TRUE(race.RunUntil([&] { return finish->HasPlayerFinished(); }, 30.0f));
  EXPECT_EQ(finish->FinishedBotCount(), 3);
  EXPECT_EQ(recorder.events.back(), "fail 1");
  EXPECT_EQ(race.StoredLevel(), 1);

  race.Ui().ReplayBtnClickedEvent.Raise();
  EXPECT_EQ(recorder.events.back(), "restart 1");
  EXPECT_EQ(race.built.levelManager->CurrentLevelIndex(), 1);
  race.Frames(1);
  // A fresh finish line and every penguin back on its start.
  FinishLine* fresh = race.built.levelManager->GetLevelEnvironment()->GetFinishLine();
  // Only the two addresses are compared; the old finish line is not read after the reload.
  EXPECT_NE(fresh, finish);
  EXPECT_EQ(fresh->FinishedBotCount(), 0);
  EXPECT_LT(race.built.characters[0]->RoadPercent(), 0.05f);
}

TEST(RaceFlow, TouchesDuringARaceOrAResultStartNothing) {
  RaceFixture race(0);
  FlowRecorder recorder(*race.built.gameManager);
  race.Frames(31);
  race.Press();
  race.Frames(1);
  race.Release();
  race.Frames(1);
  race.Press();
  race.Frames(1);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start 0"}));
}

TEST(RaceFlow, EveryPenguinStandsOnItsStartAfterALoad) {
  RaceFixture race(3);
  race.Frames(1);
  LevelEnvironment* level = race.built.levelManager->GetLevelEnvironment();
  ASSERT_NE(level, nullptr);
  for (std::size_t i = 0; i < race.built.characters.size(); ++i) {
    const engine::vec3 start = level->GetPenguinPositions()[i]->GetTransform().GetPosition();
    // The closest two starts, at 0.1 and 0.08 of a road about 120 units long, lie roughly 2.4
    // units apart, so a penguin on the wrong start fails the 0.5 bound.
    EXPECT_LT(glm::length(race.built.characters[i]->GetTransform().GetPosition() - start), 0.5f) << "penguin " << i;
    EXPECT_FALSE(race.built.characters[i]->IsInRace());
  }
}

TEST(RaceFlow, BotsGetThreeDifferentNamesFromThePoolAndThePlayerKeepsItsOwn) {
  RaceFixture race(3);
  race.Frames(1);
  std::set<std::string> names;
  for (std::size_t i = 1; i < race.built.characters.size(); ++i)
    names.insert(race.built.characters[i]->GetDisplayName());
  // A set drops duplicates, so three entries mean that no two bots share a name.
  EXPECT_EQ(names.size(), 3u);
  for (const std::string& name : names) EXPECT_NE(std::string("Ann Bea Cid Dot Eve").find(name), std::string::npos);
  EXPECT_EQ(race.built.characters[0]->GetDisplayName(), "You");
}

TEST(RaceFlow, TheSameSeedGivesTheSameBotNames) {
  auto namesFor = [](std::uint32_t seed) {
    TestContent content;
    engine::Scene scene;
    scene.GetLog().SetEcho(false);
    // The seed goes in before Build and Start, so that names drawn while loading already depend on
    // it.
    scene.GetRandom().SetSeed(seed);
    RaceScene::Options options;
    options.contentRoot = content.Root();
    RaceScene::Built built = RaceScene::Build(scene, options);
    scene.Start();
    std::string names;
    for (int load = 0; load < 3; ++load) {
      built.levelManager->LoadCurrentLevel();
      for (std::size_t i = 1; i < built.characters.size(); ++i) names += built.characters[i]->GetDisplayName() + ",";
    }
    return names;
  };
  EXPECT_EQ(namesFor(7), namesFor(7));
  bool anyDiffers = false;
  // Two seeds may give the same names by chance, so up to five pairs are tried (1 and 101, 2 and
  // 102, and so on) and one difference is enough.
  for (std::uint32_t seed = 1; seed < 6; ++seed) anyDiffers = anyDiffers || namesFor(seed) != namesFor(100 + seed);
  EXPECT_TRUE(anyDiffers);
}

}  // namespace

namespace {

TEST(RaceFlow, AnUnreadableLevelIsReportedOnceAndTheNextGoodOneIsPlayedWithTheStoredLevelKept) {
  TestContent content;
  content.Write("levels/a.json", "{\"road\": [1, 2");
  RaceFixture race(3, 0, &content);
  race.Frames(1);
  int errors = 0;
  for (const auto& entry : race.scene.GetLog().Captured())
    if (entry.level == engine::LogLevel::Error && entry.message.find("levels/a.json") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  ASSERT_NE(race.built.levelManager->GetLevelEnvironment(), nullptr);
  // The second level stands in for the broken one, yet the current and stored indices both stay 0.
  EXPECT_EQ(race.built.levelManager->GetCurrentLevelData()->source, "levels/b.json");
  EXPECT_EQ(race.built.levelManager->CurrentLevelIndex(), 0);
  EXPECT_EQ(race.StoredLevel(), 0);
}

TEST(RaceFlow, WithoutAReadableLevelListTheBuiltInRoadIsPlayed) {
  TestContent content;
  content.Write("levels/levels.json", "not json");
  RaceFixture race(3, -1, &content);
  race.Frames(31);
  race.Press();
  race.Frames(120);
  EXPECT_TRUE(race.Started());
  EXPECT_GT(race.built.characters[0]->RoadPercent(), 0.01f);
}

}  // namespace
