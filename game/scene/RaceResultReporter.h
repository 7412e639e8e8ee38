#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class GameManager;
class LevelManager;
class PlayersManager;

// Prints one line per race (level, place, race time and every racer's road percent
// at the result) and asks the scene to quit after a number of races.
class RaceResultReporter : public engine::Component {
 public:
  // Races after which the scene quits (0: never).
  void SetRaceLimit(int races) { _raceLimit = races; }
  // A counter that outlives the scene, kept equal to RacesFinished.
  void SetFinishedCounter(std::shared_ptr<int> counter) { _finishedCounter = std::move(counter); }
  int RacesFinished() const { return _racesFinished; }
  int RacesWon() const { return _racesWon; }
  const std::string& LastLine() const { return _lastLine; }

  void Start() override;

 private:
  void OnStart();
  void OnResult(bool won);

  engine::Ref<GameManager> _gameManager;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<PlayersManager> _playersManager;
  int _raceLimit = 0;
  int _racesFinished = 0;
  int _racesWon = 0;
  double _startTime = 0.0;
  std::string _lastLine;
  std::shared_ptr<int> _finishedCounter;
};
