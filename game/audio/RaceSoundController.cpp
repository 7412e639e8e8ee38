/*
 * Picks the music and one-off cues of a race from two sources. Events of the game manager and the
 * popup buttons trigger the start and finish cues and switch between menu and race music; Update
 * watches the two result panels for the win and fail cues and for ducking. Subscriptions made in
 * Start are undone in OnDestroy.
 */
#include "game/audio/RaceSoundController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIController.h"

void RaceSoundController::Start() {
  _gameManager = GameManager::Instance(GetScene());
  _uiController = UIController::Instance(GetScene());
  if (_gameManager) {
    _startSubscription = _gameManager->LevelStartEvent.Subscribe([this](int index) { OnLevelStart(index); });
    _completedSubscription = _gameManager->LevelCompletedEvent.Subscribe([this](int index) { OnRaceEnded(index); });
    _failSubscription = _gameManager->LevelFailEvent.Subscribe([this](int index) { OnRaceEnded(index); });
  }
  if (_uiController) {
    _nextSubscription = _uiController->NextLevelBtnClickedEvent.Subscribe([this] { OnPopupButton(); });
    _replaySubscription = _uiController->ReplayBtnClickedEvent.Subscribe([this] { OnPopupButton(); });
  }
  // Menu music plays until the first level start.
  if (SoundManager* sound = SoundManager::Instance(GetScene())) sound->PlayMusic(SoundCue::MusicMenu);
}

void RaceSoundController::OnDestroy() {
  if (_gameManager) {
    _gameManager->LevelStartEvent.Unsubscribe(_startSubscription);
    _gameManager->LevelCompletedEvent.Unsubscribe(_completedSubscription);
    _gameManager->LevelFailEvent.Unsubscribe(_failSubscription);
  }
  if (_uiController) {
    _uiController->NextLevelBtnClickedEvent.Unsubscribe(_nextSubscription);
    _uiController->ReplayBtnClickedEvent.Unsubscribe(_replaySubscription);
  }
}

void RaceSoundController::OnLevelStart(int) {
  SoundManager* sound = SoundManager::Instance(GetScene());
  if (!sound) return;
  sound->Play(SoundCue::Start);
  sound->PlayMusic(SoundCue::MusicRace);
}

// Completed and failed races share this cue; the outcome is heard once its panel shows, in Update.
void RaceSoundController::OnRaceEnded(int) {
  if (SoundManager* sound = SoundManager::Instance(GetScene())) sound->Play(SoundCue::Finish);
}

// Either popup button brings back menu music, until the next level start.
void RaceSoundController::OnPopupButton() {
  if (SoundManager* sound = SoundManager::Instance(GetScene())) sound->PlayMusic(SoundCue::MusicMenu);
}

void RaceSoundController::Update() {
  SoundManager* sound = SoundManager::Instance(GetScene());
  if (!sound || !_uiController) return;
  const UIController::Wiring& wiring = _uiController->GetWiring();
  const bool levelUp = wiring.levelUpPanel && wiring.levelUpPanel->IsActiveInHierarchy();
  const bool gameOver = wiring.gameOverPanel && wiring.gameOverPanel->IsActiveInHierarchy();
  // Only the change from hidden to shown plays a cue, so a panel that stays open sounds once.
  if (levelUp && !_levelUpShown) sound->Play(SoundCue::Win);
  if (gameOver && !_gameOverShown) sound->Play(SoundCue::Fail);
  _levelUpShown = levelUp;
  _gameOverShown = gameOver;
  // Set on each update, so ducking is lifted once both panels are hidden.
  sound->SetMusicDucked(levelUp || gameOver);
}
