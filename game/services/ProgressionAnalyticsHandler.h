#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/IAnalyticsHandler.h"

// Sends one progression event per level start, failure and completion to the
// scene's analytics service, with the id "Level_" + the zero-based level index,
// the race time (game seconds since the start it saw) and, for a completion,
// place 1. Expects an AnalyticsManager on its own scene object.
class ProgressionAnalyticsHandler : public engine::Component, public IAnalyticsHandler {
 public:
  // Initialises the analytics service, finds the manager on this object and subscribes to its three events.
  void Start() override;
  void OnDestroy() override;

  void OnLevelStart(int startedLevel) override;
  void OnLevelFailed(int failedLevel) override;
  void OnLevelComplete(int completedLevel) override;

 private:
  // "Level_" followed by the level number in decimal.
  static std::string GetLevelId(int level);
  // Game seconds since the last start, or empty when no start was seen since the last result.
  std::optional<double> TakeRaceSeconds();

  engine::Ref<TalvoGames::AnalyticsManager> _analyticsManager;
  engine::SubscriptionId _startId = 0;
  engine::SubscriptionId _failedId = 0;
  engine::SubscriptionId _completedId = 0;
  std::optional<double> _raceStartTime;
};
