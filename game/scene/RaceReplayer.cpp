/*
 * Feeds a recorded race back into a scene and notes where the replay departs from it. The frame
 * loop asks NextFrameTime for the step, then the input hook takes one frame from the current run
 * and sets the screen size and pointer, while ice answers are looked up by the scene's frame
 * count. Time and hash mismatches do not stop the replay: the first of each kind is kept as text
 * for the caller. The scene is held by reference and must outlive the replayer.
 */
#include "game/scene/RaceReplayer.h"

#include <cstdio>
#include <cstring>

#include "engine/scene/Scene.h"
#include "game/scene/RaceStateHasher.h"
#include "game/scene/StateHash.h"

std::shared_ptr<RaceReplayer> RaceReplayer::Attach(engine::Scene& scene, const std::vector<PenguinParts>& penguins,
                                                   RaceRecording recording, RaceStateHasher* hasher) {
  auto replayer = std::make_shared<RaceReplayer>(scene, std::move(recording));
  // The hooks share ownership, so the replayer stays alive while they do, even if the caller drops
  // the returned pointer.
  scene.GetInput().SetFrameHook([replayer](engine::Input::PointerFrame& frame) { replayer->OnFrame(frame); });
  // The position in the list is the penguin number in the recording, so the list needs the order
  // it had when recorded.
  for (std::size_t i = 0; i < penguins.size(); ++i)
    if (IsOnIceDetector* detector = penguins[i].onIceDetector.Get()) {
      const int penguin = static_cast<int>(i);
      detector->SetAnswerSource([replayer, penguin] { return replayer->Answer(penguin); });
    }
  if (hasher)
    hasher->HashEvent.Subscribe(
        [replayer](int second, int frame, std::uint64_t hash) { replayer->OnHash(second, frame, hash); });
  return replayer;
}

// The sizes are read from the member, as the parameter has been moved from by then; this needs
// _recording declared before them.
RaceReplayer::RaceReplayer(engine::Scene& scene, RaceRecording recording)
    : _scene(scene),
      _recording(std::move(recording)),
      _width(_recording.header.screenWidth),
      _height(_recording.header.screenHeight) {
  // A later answer on the same frame is the one the live race was left with.
  for (const RaceRecording::IceAnswer& answer : _recording.ice) _answers[{answer.frame, answer.penguin}] = answer.onIce;
}

// Moves to the next run lazily: with runs of 60 and 30 frames, the 61st call finds 60 used and
// steps on.
void RaceReplayer::OnFrame(engine::Input::PointerFrame& frame) {
  while (_run < _recording.runs.size() && _usedInRun >= _recording.runs[_run].frames) {
    ++_run;
    _usedInRun = 0;
  }
  // Past the recording the finger is lifted; the frame loop should have stopped.
  if (_run >= _recording.runs.size()) {
    // Held is read before it is cleared, so a finger still down gets its release.
    frame.wentUp = frame.held;
    frame.wentDown = frame.held = false;
    return;
  }
  const RaceRecording::Run& run = _recording.runs[_run];
  ++_usedInRun;
  ++_framesPlayed;
  // The recorded screen holds, whatever size the replay's window has.
  const int frameCount = _scene.GetTime().frameCount;
  // Changes are in frame order, so the index only moves forward, and of several on one frame the
  // last holds.
  for (; _screen < _recording.screens.size() && _recording.screens[_screen].frame <= frameCount; ++_screen) {
    _width = _recording.screens[_screen].width;
    _height = _recording.screens[_screen].height;
  }
  if (_width > 0) _scene.GetScreen() = {_width, _height};
  frame.wentDown = (run.pointer & 1) != 0;
  frame.held = (run.pointer & 2) != 0;
  frame.wentUp = (run.pointer & 4) != 0;
  frame.position = {run.x, run.y};
  const float delta = _scene.GetTime().unscaledDeltaTime;
  // Compares bits, not values, as even a tiny difference in step can lead the race elsewhere.
  if (_error.empty() && std::memcmp(&delta, &run.delta, sizeof delta) != 0) {
    char text[160];
    std::snprintf(text, sizeof text, "frame %d ran %.6f s but was recorded at %.6f s", _scene.GetTime().frameCount,
                  static_cast<double>(delta), static_cast<double>(run.delta));
    _error = text;
  }
}

// Gives 1 for ice, 0 for snow and -1 when nothing was recorded for this penguin on the current
// frame.
int RaceReplayer::Answer(int penguin) const {
  const auto found = _answers.find({_scene.GetTime().frameCount, penguin});
  return found == _answers.end() ? -1 : (found->second ? 1 : 0);
}

// Works on copies of the position, so asking does not use up a frame. It skips a finished run
// itself because OnFrame does so only on its next call.
float RaceReplayer::NextFrameTime() const {
  std::size_t run = _run;
  int used = _usedInRun;
  while (run < _recording.runs.size() && used >= _recording.runs[run].frames) {
    ++run;
    used = 0;
  }
  return run < _recording.runs.size() ? _recording.runs[run].delta : 1.0f / 60.0f;
}

void RaceReplayer::OnHash(int second, int frame, std::uint64_t hash) {
  // Noted before the early returns, since Difference needs the last second reached even after a
  // mismatch.
  _hashedSeconds = second;
  const auto index = static_cast<std::size_t>(second - 1);
  if (!_difference.empty() || index >= _recording.hashes.size()) return;
  const RaceRecording::StateHashAt& recorded = _recording.hashes[index];
  if (recorded.hash == hash && recorded.frame == frame) return;
  _difference = "the race differs from the recording from second " + std::to_string(second) + " on (frame " +
                std::to_string(frame) + "): state hash " + StateHash::Hex(hash) + ", recorded " +
                StateHash::Hex(recorded.hash);
  if (recorded.frame != frame) _difference += " on frame " + std::to_string(recorded.frame);
}

// With three recorded hashes and two reached after all frames, it names second 3.
std::string RaceReplayer::Difference() const {
  if (!_difference.empty()) return _difference;
  // A replay stopped early (its window closed) has nothing more to say about the rest.
  if (_framesPlayed >= _recording.frames && static_cast<std::size_t>(_hashedSeconds) < _recording.hashes.size())
    return "the replay ended before second " + std::to_string(_hashedSeconds + 1) +
           ", which the recording has a state hash for";
  return "";
}
