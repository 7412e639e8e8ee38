/*
 * Sums up each race when the game manager reports its result. The level start event stamps the
 * time, and the completed or failed event measures from it, gathers place, road percents and
 * crashes, and stores them for the getters before printing and perhaps quitting.
 */
#include "game/scene/RaceResultReporter.h"

#include <cstdio>

#include "engine/scene/Scene.h"
#include "game/flow/FinishLine.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayersManager.h"
#include "game/penguin/PenguinCharacter.h"

void RaceResultReporter::Start() {
  engine::Scene& scene = GetScene();
  _gameManager = GameManager::Instance(scene);
  _levelManager = LevelManager::Instance(scene);
  _playersManager = PlayersManager::Instance(scene);
  // Without the game manager there are no events to hear, so nothing is reported. The other two
  // managers may be absent and are tested at each use.
  if (!_gameManager) return;
  _gameManager->LevelStartEvent.Subscribe([this](int) { OnStart(); });
  _gameManager->LevelCompletedEvent.Subscribe([this](int) { OnResult(true); });
  _gameManager->LevelFailEvent.Subscribe([this](int) { OnResult(false); });
}

void RaceResultReporter::OnStart() {
  _startTime = GetScene().GetTime().Now();
}

void RaceResultReporter::OnResult(bool won) {
  ++_racesFinished;
  if (_finishedCounter) *_finishedCounter = _racesFinished;
  if (won) ++_racesWon;
  const double seconds = GetScene().GetTime().Now() - _startTime;
  // The place is one more than the bots already finished: two bots in makes it 3. Without a finish
  // line it stays 1.
  int place = 1;
  if (_levelManager && _levelManager->GetLevelEnvironment() && _levelManager->GetLevelEnvironment()->GetFinishLine())
    place = _levelManager->GetLevelEnvironment()->GetFinishLine()->FinishedBotCount() + 1;
  const LevelData* level = _levelManager ? _levelManager->GetCurrentLevelData() : nullptr;
  // snprintf cuts text that exceeds the buffer, so a long level source shortens the line instead
  // of overrunning it.
  char head[320];
  std::snprintf(head, sizeof head, "race %d: level %d (%s), place %d, %s, %.2f s, road %%:", _racesFinished,
                _levelManager ? _levelManager->CurrentLevelIndex() + 1 : 0, level ? level->source.c_str() : "?", place,
                won ? "won" : "lost", seconds);
  std::string line = head;
  if (_playersManager)
    for (const auto& penguin : _playersManager->Penguins()) {
      if (!penguin) continue;
      char part[96];
      const std::string& name = penguin->GetDisplayName();
      std::snprintf(part, sizeof part, " %s %.3f", name.empty() ? "?" : name.c_str(), penguin->RoadPercent());
      line += part;
    }
  _lastLine = line;
  _lastPlace = place;
  _lastSeconds = seconds;
  // Cleared first so that a missing player does not keep the previous race's count.
  _lastCrashes = 0;
  if (_playersManager && _playersManager->PlayerPenguin())
    _lastCrashes = _playersManager->PlayerPenguin()->CrashCount();
  if (_print) {
    std::printf("%s\n", line.c_str());
    // Flushed so the line shows at once even when output goes to a pipe or file.
    std::fflush(stdout);
  }
  // Comes last, so the counter and the stored results are already up to date when the scene is
  // asked to quit.
  if (_raceLimit > 0 && _racesFinished >= _raceLimit) GetScene().Quit();
}
