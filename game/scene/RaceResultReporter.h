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
  // The last race: the player's place, its length in seconds and the player's crashes.
  int LastPlace() const { return _lastPlace; }
  double LastSeconds() const { return _lastSeconds; }
  int LastCrashes() const { return _lastCrashes; }
  // Prints each race's line to standard output (on by default).
  void SetPrint(bool print) { _print = print; }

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
  int _lastPlace = 0;
  double _lastSeconds = 0.0;
  int _lastCrashes = 0;
  bool _print = true;
  std::shared_ptr<int> _finishedCounter;
};
