#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/scene/RaceRecording.h"
#include "game/scene/RaceScene.h"

namespace engine {
class Scene;
}
class RaceRecorder;
class RaceReplayer;

// A race as the command line asks for it: the race scene with, on top, the state
// hasher, and a recording written as the race goes or a recording played back (its
// seed and frame count are the caller's to apply to the frame loop). It outlives the
// scene, so the caller reads what went wrong once the run is over.
class RaceSession {
 public:
  struct Options {
    RaceScene::Options race;
    // The scene's random seed, written into a recording (-1: the engine's default).
    long long seed = -1;
    // Writes the race's input here as it goes (empty: no recording).
    std::filesystem::path recordPath;
    // Plays this recording back (null: a live race).
    std::shared_ptr<const RaceRecording> replay;
    // Prints "hash SECOND frame FRAME: HASH" each simulated second.
    bool printHashes = false;
  };

  explicit RaceSession(Options options);

  // Builds the race into `scene` before it starts (the app's scene builder).
  void Build(engine::Scene& scene);

  // The length of the frame about to be stepped: the recorded one in a replay, else 1/60 s.
  float NextFrameTime() const;

  // After the run. A recording that does not fit this build or a file that cannot be
  // written (the caller exits 2), else empty.
  const std::string& FileError() const { return _fileError; }
  // A replay that did not play as recorded: the first second whose state hash
  // differs, or a frame stepped at another length (the caller exits 3), else empty.
  std::string Difference() const;
  // Every second's hash so far.
  const std::vector<RaceRecording::StateHashAt>& Hashes() const { return *_hashes; }
  // What the scene was built with (valid while the scene lives).
  const RaceScene::Built& GetBuilt() const { return _built; }

 private:
  Options _options;
  RaceScene::Built _built;
  std::shared_ptr<RaceReplayer> _replayer;
  std::shared_ptr<std::vector<RaceRecording::StateHashAt>> _hashes;
  std::string _fileError;
};
