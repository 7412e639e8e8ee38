/*
 * Builds the race scene, adds a state hasher and then attaches either a replayer or a recorder; a
 * replay wins when a record path is set as well. A replay's header has to override the options
 * before the scene is built, while a recording's header is filled afterwards because it needs the
 * built level count. Until a replayer is attached, the queries answer as they do for a live race.
 */
#include "game/scene/RaceSession.h"

#include <cstdio>
#include <utility>

#include "engine/scene/Scene.h"
#include "game/flow/LevelDataProvider.h"
#include "game/scene/RaceRecorder.h"
#include "game/scene/RaceReplayer.h"
#include "game/scene/RaceStateHasher.h"
#include "game/scene/StateHash.h"

RaceSession::RaceSession(Options options)
    : _options(std::move(options)), _hashes(std::make_shared<std::vector<RaceRecording::StateHashAt>>()) {}

void RaceSession::Build(engine::Scene& scene) {
  const RaceRecording* replay = _options.replay.get();
  RaceScene::Options raceOptions = _options.race;
  if (replay) {
    // The race starts where the recorded one did and is played by whoever played it.
    raceOptions.fixedLevelIndex = replay->header.fixedLevel ? replay->header.levelIndex : -1;
    raceOptions.automaticPlayer = replay->header.automaticPlayer;
    if (!replay->header.fixedLevel) scene.GetPreferences().SetInt("CurrentLevel", replay->header.levelIndex);
    // Pointer positions are pixels of the recorded screen; the HUD is laid out on it too.
    if (replay->header.screenWidth > 0) scene.GetScreen() = {replay->header.screenWidth, replay->header.screenHeight};
  }
  _built = RaceScene::Build(scene, raceOptions);

  // Created last, so its after-update step sees every other one of the frame.
  auto& hasher = scene.CreateObject("Race State Hash").AddComponent<RaceStateHasher>();
  hasher.SetRacers(_built.penguins, _built.characters);
  // The handler owns a share of the hash list and a copy of the print flag, so it needs nothing
  // from the session itself.
  hasher.HashEvent.Subscribe(
      [hashes = _hashes, print = _options.printHashes](int second, int frame, std::uint64_t hash) {
        hashes->push_back({second, frame, hash});
        if (print) {
          std::printf("hash %d frame %d: %s\n", second, frame, StateHash::Hex(hash).c_str());
          std::fflush(stdout);
        }
      });

  const int levelCount = _built.levelDataProvider ? _built.levelDataProvider->GetLevels().Count() : 0;
  if (replay) {
    if (levelCount != replay->header.levelCount) {
      _fileError = "the replay was recorded with " + std::to_string(replay->header.levelCount) +
                   " levels, this build has " + std::to_string(levelCount);
      // Returning here leaves the replayer unset: frames stay at 1/60 s, Difference stays empty
      // and only FileError tells what happened.
      scene.Quit();
      return;
    }
    _replayer = RaceReplayer::Attach(scene, _built.penguins, *replay, &hasher);
  } else if (!_options.recordPath.empty()) {
    RaceRecording::Header header;
    header.seed = _options.seed;
    header.fixedLevel = raceOptions.fixedLevelIndex >= 0;
    // With fixedLevelIndex 2 the header says fixed, level 2; with -1 it says not fixed and takes
    // the stored level, or 0 when none is stored.
    header.levelIndex =
        header.fixedLevel ? raceOptions.fixedLevelIndex : scene.GetPreferences().GetInt("CurrentLevel", 0);
    header.levelCount = levelCount;
    header.automaticPlayer = raceOptions.automaticPlayer;
    if (!RaceRecorder::Attach(scene, _built.penguins, header, _options.recordPath, _fileError, &hasher)) scene.Quit();
  }
}

float RaceSession::NextFrameTime() const {
  return _replayer ? _replayer->NextFrameTime() : 1.0f / 60.0f;
}

std::string RaceSession::Difference() const {
  if (!_replayer) return "";
  // The replayer's own error comes first and hides any hash difference.
  if (!_replayer->Error().empty()) return _replayer->Error();
  return _replayer->Difference();
}
