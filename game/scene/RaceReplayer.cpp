#include "game/scene/RaceReplayer.h"

#include <cstdio>
#include <cstring>

#include "engine/scene/Scene.h"

std::shared_ptr<RaceReplayer> RaceReplayer::Attach(engine::Scene& scene, const std::vector<PenguinParts>& penguins,
                                                   RaceRecording recording) {
  auto replayer = std::make_shared<RaceReplayer>(scene, std::move(recording));
  scene.GetInput().SetFrameHook([replayer](engine::Input::PointerFrame& frame) { replayer->OnFrame(frame); });
  for (std::size_t i = 0; i < penguins.size(); ++i)
    if (IsOnIceDetector* detector = penguins[i].onIceDetector.Get()) {
      const int penguin = static_cast<int>(i);
      detector->SetAnswerSource([replayer, penguin] { return replayer->Answer(penguin); });
    }
  return replayer;
}

RaceReplayer::RaceReplayer(engine::Scene& scene, RaceRecording recording)
    : _scene(scene), _recording(std::move(recording)) {
  // A later answer on the same frame is the one the live race was left with.
  for (const RaceRecording::IceAnswer& answer : _recording.ice) _answers[{answer.frame, answer.penguin}] = answer.onIce;
}

void RaceReplayer::OnFrame(engine::Input::PointerFrame& frame) {
  while (_run < _recording.runs.size() && _usedInRun >= _recording.runs[_run].frames) {
    ++_run;
    _usedInRun = 0;
  }
  // Past the recording the finger is lifted; the frame loop should have stopped.
  if (_run >= _recording.runs.size()) {
    frame.wentUp = frame.held;
    frame.wentDown = frame.held = false;
    return;
  }
  const RaceRecording::Run& run = _recording.runs[_run];
  ++_usedInRun;
  frame.wentDown = (run.pointer & 1) != 0;
  frame.held = (run.pointer & 2) != 0;
  frame.wentUp = (run.pointer & 4) != 0;
  frame.position = {run.x, run.y};
  const float delta = _scene.GetTime().unscaledDeltaTime;
  if (_error.empty() && std::memcmp(&delta, &run.delta, sizeof delta) != 0) {
    char text[160];
    std::snprintf(text, sizeof text, "frame %d ran %.6f s but was recorded at %.6f s", _scene.GetTime().frameCount,
                  static_cast<double>(delta), static_cast<double>(run.delta));
    _error = text;
  }
}

int RaceReplayer::Answer(int penguin) const {
  const auto found = _answers.find({_scene.GetTime().frameCount, penguin});
  return found == _answers.end() ? -1 : (found->second ? 1 : 0);
}
