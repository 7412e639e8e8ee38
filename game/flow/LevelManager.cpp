/*
 * Swaps level instances by index and passes the detector's race events on to this class's own
 * listeners. The detector must be wired before Awake, which subscribes to it only once. Winning
 * and advancing are separate steps: a win saves the next index, and LoadNextLevel moves the
 * current one.
 */
#include "game/flow/LevelManager.h"

#include "engine/scene/Scene.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelLoader.h"

void LevelManager::Awake() {
  _currentLevelIndex = GetScene().GetPreferences().GetInt(CurrentLevelKey, 0);
  // A stored index below zero can only come from a hand-edited file: start at the first level.
  if (_currentLevelIndex < 0) _currentLevelIndex = 0;
  if (!_levelCompleteDetector) return;
  _levelCompleteDetector->LevelCompletedEvent.Subscribe([this] { OnLevelCompleted(); });
  _levelCompleteDetector->LevelProgressUpdateEvent.Subscribe([this](float ratio) { OnLevelProgressUpdate(ratio); });
  _levelCompleteDetector->LevelFailedEvent.Subscribe([this] { OnLevelFailed(); });
}

void LevelManager::OnLevelCompleted() {
  engine::Preferences& preferences = GetScene().GetPreferences();
  // Only the saved value advances: a win at index 4 stores and raises 5, while _currentLevelIndex
  // stays 4 until LoadNextLevel. Advancing it here too would skip a level.
  preferences.SetInt(CurrentLevelKey, _currentLevelIndex + 1);
  preferences.Save();
  LevelUpEvent.Raise(_currentLevelIndex + 1);
}

void LevelManager::OnLevelProgressUpdate(float ratio) {
  LevelProgressUpdateEvent.Raise(ratio);
}

void LevelManager::OnLevelFailed() {
  LevelFailedEvent.Raise();
}

void LevelManager::LoadNextLevel() {
  ++_currentLevelIndex;
  LoadLevel(_currentLevelIndex);
}

void LevelManager::LoadLevel(int levelIndex) {
  if (!_levelLoader || !_levelDataProvider || !_levelCompleteDetector) {
    GetScene().GetLog().Error("LevelManager: loader, level list or race-result detector not wired; no level loaded");
    return;
  }
  // Comes after the wiring check, so a missing component leaves the present level standing.
  _levelLoader->UnloadCurrentLevel();
  _currentLevelData = _levelDataProvider->GetLevelData(levelIndex);
  LevelEnvironment* environment =
      _currentLevelData ? _levelLoader->LoadLevel(_currentLevelData->levelTemplate.get()) : nullptr;
  // Stored even when null, so a failed load does not leave the unloaded level as the current one.
  _currentLevelEnvironment = environment;
  if (!environment) {
    GetScene().GetLog().Error("LevelManager: no playable level for index " + std::to_string(levelIndex));
    return;
  }
  _levelCompleteDetector->Init(_currentLevelData, environment);
  environment->Init();
  LevelLoadingFinishedEvent.Raise(environment);
}
