#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "game/penguin/PenguinParts.h"
#include "game/scene/RaceRecording.h"

namespace engine {
class Scene;
}
class RaceStateHasher;

// Plays a recorded race back through the same seams the recorder listened at: each
// frame's recorded pointer readings replace the device's, and the recorded ice
// answers replace the GPU's read-backs on the frames they completed. The frame
// loop steps the recorded frame times (NextFrameTime); a frame that does not is
// reported. The recorded screen size holds for the replay. Each second's state hash is compared with the recorded one.
class RaceReplayer {
 public:
  // Hooks the scene's input, the penguins' ice detectors and the state hasher (when given).
  static std::shared_ptr<RaceReplayer> Attach(engine::Scene& scene, const std::vector<PenguinParts>& penguins,
                                              RaceRecording recording, RaceStateHasher* hasher = nullptr);

  RaceReplayer(engine::Scene& scene, RaceRecording recording);

  // The recorded length of the frame about to be stepped, seconds (1/60 past the end).
  float NextFrameTime() const;

  // Empty while the replay matches what the recording asks of the frame loop.
  const std::string& Error() const { return _error; }
  // Empty while every state hash so far matched the recorded one; otherwise names
  // the first second that differs. After a run through all recorded frames, a
  // recorded second the replay never reached counts as differing too.
  std::string Difference() const;

 private:
  void OnFrame(engine::Input::PointerFrame& frame);
  void OnHash(int second, int frame, std::uint64_t hash);
  int Answer(int penguin) const;

  engine::Scene& _scene;
  RaceRecording _recording;
  std::map<std::pair<int, int>, bool> _answers;  // (frame, penguin) -> on ice
  std::size_t _run = 0;
  int _usedInRun = 0;
  std::string _error;
  std::string _difference;
  int _hashedSeconds = 0;
  int _framesPlayed = 0;
  // The next screen change to apply and the recorded screen now (0: not recorded).
  std::size_t _screen = 0;
  int _width = 0;
  int _height = 0;
};
