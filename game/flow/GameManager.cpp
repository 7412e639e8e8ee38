/*
 * Links the level manager's race events to the UI, with the component's own enabled state as the
 * gate for starting a race. While enabled, Update waits for a touch, then disables the component
 * and starts the race. A result brings up a popup, whose button loads a level and starts the
 * routine that enables the component again.
 */
#include "game/flow/GameManager.h"

#include "engine/scene/Scene.h"
#include "game/flow/LevelManager.h"
#include "game/hud/UIController.h"

void GameManager::Start() {
  engine::Scene& scene = GetScene();
  scene.GetTimeSettings().targetFrameRate = 60;
  scene.GetInput().SetMultiTouchEnabled(false);
  _uiController = UIController::Instance(scene);
  _levelManager = LevelManager::Instance(scene);
  if (!_uiController || !_levelManager) {
    scene.GetLog().Error("GameManager: the scene has no UIController or LevelManager; no level is loaded");
    return;
  }
  // Subscribed before the first LoadLevel below, so an event raised during loading would reach
  // these handlers.
  _uiController->NextLevelBtnClickedEvent.Subscribe([this] { OnLoadNextLevel(); });
  _uiController->ReplayBtnClickedEvent.Subscribe([this] { OnReplay(); });
  _levelManager->LevelProgressUpdateEvent.Subscribe([this](float ratio) { OnLevelProgressUpdate(ratio); });
  _levelManager->LevelUpEvent.Subscribe([this](int next) { OnLevelUp(next); });
  _levelManager->LevelFailedEvent.Subscribe([this] { OnGameOver(); });
  _levelManager->LoadLevel(_levelManager->CurrentLevelIndex());
  _uiController->ShowTutorial();
  _uiController->SetLevel(CurrentLevelIndex() + 1);
}

void GameManager::Update() {
  engine::Scene& scene = GetScene();
  // Frame 30 is still ignored; frame 31 is the first in which a touch counts.
  if (scene.GetTime().frameCount <= IgnoredStartFrames || !scene.GetInput().GetPointer()) return;
  // Disabled first, so a finger that stays down does not start the race again in the next frame.
  SetEnabled(false);
  if (_uiController) _uiController->HideTutorial();
  OnGameStart();
}

int GameManager::CurrentLevelIndex() const {
  return _levelManager ? _levelManager->CurrentLevelIndex() : 0;
}

void GameManager::OnGameStart() {
  _isGameStarted = true;
  if (_uiController) _uiController->SetLevel(CurrentLevelIndex() + 1);
  LevelStartEvent.Raise(CurrentLevelIndex());
}

void GameManager::OnLevelProgressUpdate(float completeRatio) {
  if (_uiController) _uiController->SetLevelProgress(completeRatio);
}

void GameManager::OnLevelUp(int /*nextLevelIndex*/) {
  _isGameStarted = false;
  if (_uiController) _uiController->ShowLevelUp();
  LevelCompletedEvent.Raise(CurrentLevelIndex());
}

void GameManager::OnGameOver() {
  _isGameStarted = false;
  if (_uiController) _uiController->ShowGameOver();
  LevelFailEvent.Raise(CurrentLevelIndex());
}

void GameManager::OnLoadNextLevel() {
  if (!_levelManager) return;
  // The level is loaded before the label is set, because CurrentLevelIndex is read from the level
  // manager at that moment.
  _levelManager->LoadNextLevel();
  if (_uiController) {
    _uiController->ShowTutorial();
    _uiController->SetLevel(CurrentLevelIndex() + 1);
  }
  StartRoutine(EnableUpdate());
}

void GameManager::OnReplay() {
  if (!_levelManager) return;
  // Raised before the load, so listeners run ahead of the level being loaded again.
  LevelRestartEvent.Raise(CurrentLevelIndex());
  _levelManager->LoadLevel(CurrentLevelIndex());
  if (_uiController) {
    _uiController->ShowTutorial();
    _uiController->SetLevel(CurrentLevelIndex() + 1);
  }
  StartRoutine(EnableUpdate());
}

// Has to keep running while the component is disabled, since it is what turns Update back on. The
// wait keeps the press on the popup button from also starting the race.
engine::Routine GameManager::EnableUpdate() {
  for (int i = 0; i < ReArmFrames; ++i) co_await engine::WaitFrames{1};
  SetEnabled(true);
}
