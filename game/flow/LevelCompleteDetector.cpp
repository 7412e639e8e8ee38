/*
 * Sits between the finish line and the listeners of three events. Init subscribes to the arrival
 * event, whose place number picks the result, while Update polls the player's penguin for its
 * progress. Both paths stay silent until a game manager is set and reports a started game.
 */
#include "game/flow/LevelCompleteDetector.h"

#include "engine/scene/Scene.h"
#include "game/flow/FinishLine.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/PlayersManager.h"
#include "game/hud/UIController.h"
#include "game/penguin/PenguinCharacter.h"

void LevelCompleteDetector::Awake() {
  Singleton<LevelCompleteDetector>::Awake();
  _uiController = UIController::Instance(GetScene());
  _playersManager = PlayersManager::Instance(GetScene());
}

void LevelCompleteDetector::Init(const LevelData* /*levelData*/, LevelEnvironment* levelEnvironment) {
  if (!levelEnvironment || !levelEnvironment->GetFinishLine()) return;
  levelEnvironment->GetFinishLine()->PlayerReachedFinishEvent.Subscribe([this](int place) { OnLevelCompleted(place); });
}

void LevelCompleteDetector::OnLevelCompleted(int placeNumber) {
  if (!_gameManager || !_gameManager->IsGameStarted()) return;
  // Place 1 completes the level and place 2 or later fails it; only a completing place is passed
  // to the UI.
  if (placeNumber <= 1) {
    if (_uiController) _uiController->UpdatePlaceText(placeNumber);
    LevelCompletedEvent.Raise();
  } else {
    LevelFailedEvent.Raise();
  }
}

void LevelCompleteDetector::Update() {
  if (!_gameManager || !_gameManager->IsGameStarted() || !_playersManager) return;
  if (PenguinCharacter* player = _playersManager->PlayerPenguin())
    LevelProgressUpdateEvent.Raise(player->RoadPercent());
}
