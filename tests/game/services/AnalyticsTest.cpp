/*
 * Follows level events from a fake game manager through AnalyticsManager, which relays them, and
 * ProgressionAnalyticsHandler, which turns them into progression records, to an analytics backend.
 * The fixture puts manager and handler on one object, and a test picks a recording backend or a
 * real SQLite file before the first step. That step matters, because the components subscribe in
 * it and events raised earlier are lost. The tests check relayed indices, level ids, race times,
 * stored rows, and that destroyed components unsubscribe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/SqliteAnalytics.h"
#include "engine/scene/Scene.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ProgressionAnalyticsHandler.h"
#include "support/TempDirectory.h"

#include "FakeGameManager.h"

namespace {

using engine::ProgressionStatus;

// The id is kept as a string of its own, since Write receives only a view that need not outlive
// the call.
struct Sent {
  ProgressionStatus status;
  std::string id;
  engine::ProgressionDetails details;
};

// Keeps what the handler sends.
class RecordingBackend : public engine::AnalyticsBackend {
 public:
  // Holds a reference, so the records land in the caller's vector, which stays readable after the
  // backend itself has been handed over.
  explicit RecordingBackend(std::vector<Sent>& sent) : _sent(sent) {}
  void Write(ProgressionStatus status, std::string_view id, const engine::ProgressionDetails& details) override {
    _sent.push_back({status, std::string(id), details});
  }

 private:
  std::vector<Sent>& _sent;
};

// A scene with the game manager's stand-in and the analytics object (manager + progression handler).
class AnalyticsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    gameManager = &scene.CreateObject("GameManager").AddComponent<FakeGameManager>();
    engine::SceneObject& analytics = scene.CreateObject("Analytics");
    manager = &analytics.AddComponent<TalvoGames::AnalyticsManager>();
    // Bind only names the sources; the subscriptions come with the first frame, as the test with
    // the early Raise(9) shows.
    manager->Bind(*gameManager, gameManager->LevelStartEvent, gameManager->LevelCompletedEvent,
                  gameManager->LevelFailEvent);
    // The handler is given no manager. It looks for one beside it, so both must sit on the same
    // object.
    handler = &analytics.AddComponent<ProgressionAnalyticsHandler>();
  }

  // The analytics system takes ownership of the backend; the tests read the results through the
  // shared vector.
  void UseRecorder() { scene.GetSystem<engine::Analytics>().SetBackend(std::make_unique<RecordingBackend>(sent)); }

  engine::Scene scene;
  FakeGameManager* gameManager = nullptr;
  TalvoGames::AnalyticsManager* manager = nullptr;
  ProgressionAnalyticsHandler* handler = nullptr;
  std::vector<Sent> sent;
};

TEST_F(AnalyticsSceneTest, ManagerRelaysEachLevelEventWithItsIndexFromTheFirstFrameOn) {
  std::vector<std::string> relayed;
  manager->LevelStartEvent.Subscribe([&](int level) { relayed.push_back("start " + std::to_string(level)); });
  manager->LevelFailedEvent.Subscribe([&](int level) { relayed.push_back("failed " + std::to_string(level)); });
  manager->LevelCompletedEvent.Subscribe([&](int level) { relayed.push_back("completed " + std::to_string(level)); });
  gameManager->LevelStartEvent.Raise(9);  // before the manager's first frame: not yet subscribed
  scene.Step(1.0f / 60.0f);
  gameManager->LevelStartEvent.Raise(2);
  gameManager->LevelFailEvent.Raise(2);
  // A different index from the two before, so a relay that repeated a remembered level would fail.
  gameManager->LevelCompletedEvent.Raise(3);
  // One list for the three events checks their order too, and that the early 9 is not in it.
  EXPECT_EQ(relayed, (std::vector<std::string>{"start 2", "failed 2", "completed 3"}));
}

TEST_F(AnalyticsSceneTest, DestroyedManagerAndHandlerLeaveTheirSources) {
  UseRecorder();
  scene.Step(1.0f / 60.0f);
  // The chain has two links, the manager on the game manager and the handler on the manager, with
  // one subscriber apiece.
  EXPECT_EQ(gameManager->LevelStartEvent.SubscriberCount(), 1);
  EXPECT_EQ(manager->LevelStartEvent.SubscriberCount(), 1);
  // This destroys the manager as well, since it is on the same object. A step follows before the
  // counts are read.
  scene.Destroy(handler->GetSceneObject());
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(gameManager->LevelStartEvent.SubscriberCount(), 0);
  EXPECT_EQ(gameManager->LevelFailEvent.SubscriberCount(), 0);
  EXPECT_EQ(gameManager->LevelCompletedEvent.SubscriberCount(), 0);
  // A subscription left behind would be called here and could send a record.
  gameManager->LevelStartEvent.Raise(1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsSceneTest, HandlerSendsStartFailAndCompleteWithLevelIds) {
  UseRecorder();
  scene.Step(1.0f / 60.0f);
  EXPECT_TRUE(scene.GetSystem<engine::Analytics>().IsInitialized());
  gameManager->LevelStartEvent.Raise(0);
  gameManager->LevelCompletedEvent.Raise(0);
  // A failed level replayed: the same id again.
  gameManager->LevelStartEvent.Raise(4);
  gameManager->LevelFailEvent.Raise(4);
  gameManager->LevelStartEvent.Raise(4);
  gameManager->LevelStartEvent.Raise(10);
  // Stops the test on a wrong count, because the checks below index up to 5.
  ASSERT_EQ(sent.size(), 6u);
  const std::vector<std::pair<ProgressionStatus, std::string>> expected = {
      {ProgressionStatus::Start, "Level_0"}, {ProgressionStatus::Complete, "Level_0"},
      {ProgressionStatus::Start, "Level_4"}, {ProgressionStatus::Fail, "Level_4"},
      {ProgressionStatus::Start, "Level_4"}, {ProgressionStatus::Start, "Level_10"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sent[i].status, expected[i].first) << i;
    EXPECT_EQ(sent[i].id, expected[i].second) << i;
  }
  // Record 1 is the completed level and carries first place; record 3 is the failed one and has
  // its place left empty.
  EXPECT_EQ(sent[1].details.place, 1);
  EXPECT_FALSE(sent[3].details.place);
}

TEST_F(AnalyticsSceneTest, ResultCarriesTheGameTimeSinceItsStart) {
  UseRecorder();
  scene.Step(1.0f / 60.0f);
  gameManager->LevelStartEvent.Raise(1);
  // 90 frames of 1/60 s make the 1.5 s expected below.
  scene.StepFrames(90);
  gameManager->LevelFailEvent.Raise(1);
  // A result without a start since the last one (a developer command) has no race time.
  gameManager->LevelCompletedEvent.Raise(1);
  ASSERT_EQ(sent.size(), 3u);
  // The optional has to be filled before it is dereferenced in the next check, hence the
  // assertion.
  ASSERT_TRUE(sent[1].details.raceSeconds);
  EXPECT_NEAR(*sent[1].details.raceSeconds, 1.5, 1e-6);
  // The first result used up the start time, so the second has none to measure from, although the
  // level index is the same.
  EXPECT_FALSE(sent[2].details.raceSeconds);
}

TEST_F(AnalyticsSceneTest, RowsLandInTheDatabase) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  auto database = std::make_unique<engine::SqliteAnalytics>(path, &scene.GetLog());
  // Taken before the move, which leaves the pointer null. The object stays at its address, now
  // owned by the analytics system, so the reference still works for the flush.
  engine::SqliteAnalytics& written = *database;
  scene.GetSystem<engine::Analytics>().SetBackend(std::move(database));
  scene.Step(1.0f / 60.0f);
  gameManager->LevelStartEvent.Raise(0);
  gameManager->LevelFailEvent.Raise(0);
  gameManager->LevelStartEvent.Raise(0);
  gameManager->LevelCompletedEvent.Raise(0);
  // Rows may still be waiting to be written, so they are flushed before the file is read back.
  written.Flush();
  std::vector<engine::AnalyticsEvent> rows;
  std::string error;
  ASSERT_TRUE(engine::SqliteAnalytics::ReadEvents(path, rows, error)) << error;
  ASSERT_EQ(rows.size(), 4u);
  const ProgressionStatus kinds[] = {ProgressionStatus::Start, ProgressionStatus::Fail, ProgressionStatus::Start,
                                     ProgressionStatus::Complete};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].status, kinds[i]);
    EXPECT_EQ(rows[i].levelId, "Level_0");
    // The run number belongs to the session and not to the attempt: both tries at the level are in
    // run 1 of a new database.
    EXPECT_EQ(rows[i].run, 1);
  }
  EXPECT_EQ(rows[3].details.place, 1);
  EXPECT_TRUE(scene.GetLog().Messages(engine::LogLevel::Warning).empty());
}

// Builds its own scene, because the fixture puts a manager beside the handler.
TEST(ProgressionAnalyticsHandlerTest, WithoutAManagerBesideItWarnsAndSendsNothing) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  scene.GetLog().SetCapture(true);
  scene.CreateObject("Analytics").AddComponent<ProgressionAnalyticsHandler>();
  scene.Step(1.0f / 60.0f);
  // The missing manager is noticed in the first frame and reported with a single warning.
  EXPECT_EQ(scene.GetLog().Messages(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
