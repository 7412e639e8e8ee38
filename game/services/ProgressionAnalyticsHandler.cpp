/*
 * Turns the level events of the AnalyticsManager on the same object into progression events for
 * the scene's analytics service. Start makes the subscriptions and OnDestroy drops them. A level
 * start stores the current game time, and the next failure or completion uses it up to report the
 * race's length.
 */
#include "game/services/ProgressionAnalyticsHandler.h"

#include "engine/analytics/Analytics.h"
#include "engine/scene/Scene.h"

void ProgressionAnalyticsHandler::Start() {
  GetScene().GetSystem<engine::Analytics>().Initialize();
  auto* manager = GetComponent<TalvoGames::AnalyticsManager>();
  if (!manager) {
    GetScene().GetLog().Warning("ProgressionAnalyticsHandler on " + GetName() +
                                " has no AnalyticsManager beside it; no progression events are sent");
    // _analyticsManager stays empty on this path, so OnDestroy has nothing to unsubscribe.
    return;
  }
  _analyticsManager = *manager;
  _startId = manager->LevelStartEvent.Subscribe([this](int level) { OnLevelStart(level); });
  _failedId = manager->LevelFailedEvent.Subscribe([this](int level) { OnLevelFailed(level); });
  _completedId = manager->LevelCompletedEvent.Subscribe([this](int level) { OnLevelComplete(level); });
}

void ProgressionAnalyticsHandler::OnDestroy() {
  // The manager may already be gone by now; its events went with it, so the ids are then simply
  // dropped.
  if (TalvoGames::AnalyticsManager* manager = _analyticsManager.Get()) {
    manager->LevelStartEvent.Unsubscribe(_startId);
    manager->LevelFailedEvent.Unsubscribe(_failedId);
    manager->LevelCompletedEvent.Unsubscribe(_completedId);
  }
}

void ProgressionAnalyticsHandler::OnLevelStart(int startedLevel) {
  // A second start without a result in between overwrites the time, so the race counts from the
  // latest start.
  _raceStartTime = GetScene().GetTime().Now();
  GetScene().GetSystem<engine::Analytics>().SendProgressionEvent(engine::ProgressionStatus::Start,
                                                                 GetLevelId(startedLevel));
}

void ProgressionAnalyticsHandler::OnLevelFailed(int failedLevel) {
  engine::ProgressionDetails details;
  details.raceSeconds = TakeRaceSeconds();
  GetScene().GetSystem<engine::Analytics>().SendProgressionEvent(engine::ProgressionStatus::Fail,
                                                                 GetLevelId(failedLevel), details);
}

void ProgressionAnalyticsHandler::OnLevelComplete(int completedLevel) {
  engine::ProgressionDetails details;
  details.raceSeconds = TakeRaceSeconds();
  details.place = 1;
  GetScene().GetSystem<engine::Analytics>().SendProgressionEvent(engine::ProgressionStatus::Complete,
                                                                 GetLevelId(completedLevel), details);
}

std::string ProgressionAnalyticsHandler::GetLevelId(int level) {
  return "Level_" + std::to_string(level);
}

// Clears the stored start as it reads it, so a second result without a new start carries no time
// instead of a wrong one.
std::optional<double> ProgressionAnalyticsHandler::TakeRaceSeconds() {
  std::optional<double> seconds;
  if (_raceStartTime) seconds = GetScene().GetTime().Now() - *_raceStartTime;
  _raceStartTime.reset();
  return seconds;
}
