#pragma once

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

// Plays a recorded race back through the same seams the recorder listened at: each
// frame's recorded pointer readings replace the device's, and the recorded ice
// answers replace the GPU's read-backs on the frames they completed. The frame
// loop must step the recorded delta times; a frame that does not is reported.
class RaceReplayer {
 public:
  // Hooks the scene's input and the penguins' ice detectors.
  static std::shared_ptr<RaceReplayer> Attach(engine::Scene& scene, const std::vector<PenguinParts>& penguins,
                                              RaceRecording recording);

  RaceReplayer(engine::Scene& scene, RaceRecording recording);

  // Empty while the replay matches what the recording asks of the frame loop.
  const std::string& Error() const { return _error; }

 private:
  void OnFrame(engine::Input::PointerFrame& frame);
  int Answer(int penguin) const;

  engine::Scene& _scene;
  RaceRecording _recording;
  std::map<std::pair<int, int>, bool> _answers;  // (frame, penguin) -> on ice
  std::size_t _run = 0;
  int _usedInRun = 0;
  std::string _error;
};
