#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/flow/LevelData.h"
#include "game/foundation/Singleton.h"

class LevelLoader;
class LevelDataProvider;
class LevelCompleteDetector;
class LevelEnvironment;

// Keeps the current level index (saved as "CurrentLevel"), loads a level by index,
// and relays the race result to the game manager.
class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr const char* CurrentLevelKey = "CurrentLevel";

  // A level was won; carries the next level's index.
  engine::Event<int> LevelUpEvent;
  // The player's road percent, 0..1, every frame of a race.
  engine::Event<float> LevelProgressUpdateEvent;
  // A race ended in a place other than first.
  engine::Event<> LevelFailedEvent;
  // A level instance was created and set up.
  engine::Event<LevelEnvironment*> LevelLoadingFinishedEvent;

  // The components beside it on the same object (the scene's wiring).
  void SetLevelLoader(engine::Ref<LevelLoader> loader) { _levelLoader = loader; }
  void SetLevelDataProvider(engine::Ref<LevelDataProvider> provider) { _levelDataProvider = provider; }
  void SetLevelCompleteDetector(engine::Ref<LevelCompleteDetector> detector) { _levelCompleteDetector = detector; }

  int CurrentLevelIndex() const { return _currentLevelIndex; }
  LevelEnvironment* GetLevelEnvironment() const { return _currentLevelEnvironment.Get(); }
  const LevelData* GetCurrentLevelData() const { return _currentLevelData; }
  // The one-based level number.
  int GetCurrentLevel() const { return _currentLevelIndex + 1; }

  // Developer command: loads the current index again.
  void LoadCurrentLevel() { LoadLevel(_currentLevelIndex); }
  // Loads the level for `levelIndex`; the current index is not changed.
  void LoadLevel(int levelIndex);
  // Adds one to the current index and loads that level.
  void LoadNextLevel();

  // Reads the saved index and subscribes to the race-result detector. It does not
  // register itself: the first Instance read finds it.
  void Awake() override;

 private:
  void OnLevelCompleted();
  void OnLevelProgressUpdate(float ratio);
  void OnLevelFailed();

  engine::Ref<LevelLoader> _levelLoader;
  engine::Ref<LevelDataProvider> _levelDataProvider;
  engine::Ref<LevelCompleteDetector> _levelCompleteDetector;
  const LevelData* _currentLevelData = nullptr;
  engine::Ref<LevelEnvironment> _currentLevelEnvironment;
  int _currentLevelIndex = 0;
};
