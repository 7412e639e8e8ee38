#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class GameManager;
class UIController;

// The race's sounds, made from the game's own events and screens; it changes
// nothing about them. Menu music while waiting for the tap; at the start the "go"
// and the race music; crossing the finish line; the win or fail sound when the
// level-complete or game-over popup appears, with the music ducked while a popup is
// shown; back to the menu music when a popup button loads the next race.
class RaceSoundController : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevelStart(int levelIndex);
  void OnRaceEnded(int levelIndex);
  void OnPopupButton();

  engine::Ref<GameManager> _gameManager;
  engine::Ref<UIController> _uiController;
  engine::SubscriptionId _startSubscription = 0;
  engine::SubscriptionId _completedSubscription = 0;
  engine::SubscriptionId _failSubscription = 0;
  engine::SubscriptionId _nextSubscription = 0;
  engine::SubscriptionId _replaySubscription = 0;
  bool _levelUpShown = false;
  bool _gameOverShown = false;
};
