/*
 * Keeps a list of the HUD counters and answers requests by searching it for a resource type.
 * CollectScoreUIControllers must run before any lookup can succeed, and again to pick up counters
 * added later.
 */
#include "game/templates/ScoreGroupUIController.h"

void ScoreGroupUIController::CollectScoreUIControllers() {
  _scoreUIControllers.clear();
  for (ScoreUIController* counter : GetSceneObject().GetComponentsInChildren<ScoreUIController>(true))
    _scoreUIControllers.emplace_back(counter);
}

ScoreUIController* ScoreGroupUIController::Find(ScoreType scoreType) const {
  // Counters that no longer exist are skipped, and with several of one type the first in hierarchy
  // order wins.
  for (const auto& counter : _scoreUIControllers)
    if (counter && counter->type == scoreType) return counter.Get();
  return nullptr;
}

void ScoreGroupUIController::SetScoreText(ScoreType scoreType, const std::string& scoreText) {
  if (ScoreUIController* counter = Find(scoreType)) counter->SetText(scoreText);
}

// Look the icon up again when it is needed and check for null, since the result depends on the
// counters alive at that moment.
engine::Transform* ScoreGroupUIController::GetScoreTransform(ScoreType scoreType) const {
  ScoreUIController* counter = Find(scoreType);
  return counter ? counter->ImageTransform() : nullptr;
}
