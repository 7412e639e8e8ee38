#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/penguin/PenguinData.h"

class LevelEnvironment;
class LevelManager;

// Gives the bots the racing tuning set that the loaded level names (its
// "botTuning"), or the usual bot set when it names none, so each level sets its
// own pace. Sets are read from penguins/ once and kept; the bots' tuning before the
// race and after the finish stays as it is.
class LevelBotTuning : public engine::Component {
 public:
  // The sets the bots race with where a level names none, before and after the race.
  void SetUsualTuning(const PenguinData& inLevel, const PenguinData& outOfLevel, const PenguinData& onFinish) {
    _usualInLevel = inLevel;
    _outOfLevel = outOfLevel;
    _onFinish = onFinish;
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelLoadingFinished(LevelEnvironment* environment);

  PenguinData _usualInLevel;
  PenguinData _outOfLevel;
  PenguinData _onFinish;
  std::map<std::string, PenguinData> _sets;
  engine::Ref<LevelManager> _levelManager;
  engine::SubscriptionId _subscription = 0;
};
