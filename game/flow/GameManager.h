#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"

class UIController;
class LevelManager;

// The scene's conductor of play: loads the saved level, starts a race at the first
// touch after frame 30, turns the race result into the result popups and answers
// their buttons with the next level or a replay.
class GameManager : public Singleton<GameManager> {
 public:
  // Frames of the application during which a touch starts nothing.
  static constexpr int IgnoredStartFrames = 30;
  // Frames after a popup button before a touch can start the next race.
  static constexpr int ReArmFrames = 6;

  // Each carries the level manager's current (zero-based) level index.
  engine::Event<int> LevelStartEvent;
  engine::Event<int> LevelFailEvent;
  engine::Event<int> LevelRestartEvent;
  engine::Event<int> LevelCompletedEvent;

  // True while a race is running.
  bool IsGameStarted() const { return _isGameStarted; }

  void Start() override;
  void Update() override;

 private:
  void OnLoadNextLevel();
  void OnReplay();
  void OnLevelProgressUpdate(float completeRatio);
  void OnLevelUp(int nextLevelIndex);
  void OnGameOver();
  void OnGameStart();
  int CurrentLevelIndex() const;
  engine::Routine EnableUpdate();

  engine::Ref<UIController> _uiController;
  engine::Ref<LevelManager> _levelManager;
  bool _isGameStarted = false;
};
