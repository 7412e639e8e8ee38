#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"
#include "game/templates/ScoreType.h"
#include "game/templates/ScoreUIController.h"

// The scene's group of HUD counters: finds the counter of a resource type.
class ScoreGroupUIController : public Singleton<ScoreGroupUIController> {
 public:
  // Fills the list with every counter on the group's object and below, in hierarchy
  // order, hidden ones included (the list is made while the HUD is laid out).
  void CollectScoreUIControllers();
  const std::vector<engine::Ref<ScoreUIController>>& GetScoreUIControllers() const { return _scoreUIControllers; }

  // SetText on the first counter of that type; nothing when there is none.
  void SetScoreText(ScoreType scoreType, const std::string& scoreText);
  // The icon of the first counter of that type; nullptr when there is none.
  engine::Transform* GetScoreTransform(ScoreType scoreType) const;

 private:
  ScoreUIController* Find(ScoreType scoreType) const;

  std::vector<engine::Ref<ScoreUIController>> _scoreUIControllers;
};
