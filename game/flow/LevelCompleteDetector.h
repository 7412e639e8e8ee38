#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"

class GameManager;
class UIController;
class PlayersManager;
class LevelEnvironment;
struct LevelData;

// Turns the player's place at the finish into a completed level (first place) or a
// failed one, and reports the player's road percent every frame of a race.
class LevelCompleteDetector : public Singleton<LevelCompleteDetector> {
 public:
  engine::Event<float> LevelProgressUpdateEvent;
  engine::Event<> LevelCompletedEvent;
  engine::Event<> LevelFailedEvent;

  void SetGameManager(engine::Ref<GameManager> gameManager) { _gameManager = gameManager; }

  // Hooks the new level's finish line to this detector.
  void Init(const LevelData* levelData, LevelEnvironment* levelEnvironment);
  // Does nothing.
  void Reset() {}

  // Developer commands: raise a result or a progress of 0.5 without a race.
  void TestFailEvent() { LevelFailedEvent.Raise(); }
  void TestCompleteEvent() { LevelCompletedEvent.Raise(); }
  void TestProgressEvent() { LevelProgressUpdateEvent.Raise(0.5f); }

  void Awake() override;
  void Update() override;

 private:
  void OnLevelCompleted(int placeNumber);

  engine::Ref<GameManager> _gameManager;
  engine::Ref<UIController> _uiController;
  engine::Ref<PlayersManager> _playersManager;
};
