/*
 * Forwards the player's progress calls to one of two bars, picked in Awake. While the picked bar
 * is missing, Reset and SetProgress do nothing and GetProgress gives 0.
 */
#include "game/hud/MainPlayerProgressHandler.h"

#include "engine/scene/SceneObject.h"

void MainPlayerProgressHandler::Awake() {
  // The active layout decides: a default bar under an inactive layout counts as inactive.
  LevelProgressController* defaultController = _defaultProgressController.Get();
  // Read only here, so switching layouts later does not change the choice; a missing default bar
  // selects the multiplayer one.
  const bool useDefault = defaultController && defaultController->GetSceneObject().IsActiveInHierarchy();
  _currentProgressController = useDefault ? _defaultProgressController : _multiplayerProgressController;
}

void MainPlayerProgressHandler::Reset() {
  if (LevelProgressController* current = _currentProgressController.Get()) current->Reset();
}

float MainPlayerProgressHandler::GetProgress() {
  LevelProgressController* current = _currentProgressController.Get();
  return current ? current->GetProgress() : 0.0f;
}

void MainPlayerProgressHandler::SetProgress(float progress, bool isWithAnimation) {
  if (LevelProgressController* current = _currentProgressController.Get())
    current->SetProgress(progress, isWithAnimation);
}
