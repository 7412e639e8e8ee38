// Any bytes as a replay file: the reader never crashes or throws, and a file it
// accepts holds what a replay relies on: runs of 1..60 frames whose sum is the frame
// total, frame times in 0..1 s, pointer flags and ice answers in range and within the
// race, state hashes for seconds 1, 2, ... on frames that do not go back. Written out
// again with the writer's own lines, an accepted version 2 file reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/scene/RaceRecording.h"
#include "support/FuzzCheck.h"

namespace {

void CheckAccepted(const RaceRecording& r) {
  long long frames = 0;
  for (const RaceRecording::Run& run : r.runs) {
    FuzzCheck(run.frames >= 1 && run.frames <= RaceRecording::MaxRunFrames, "a run holds 1 to 60 frames");
    FuzzCheck(run.delta >= 0.0f && run.delta <= 1.0f, "a frame time is 0 to 1 s");
    FuzzCheck(run.pointer >= 0 && run.pointer <= 7, "pointer flags are 0 to 7");
    FuzzCheck(run.x == run.x && run.y == run.y, "a pointer position is no NaN");
    frames += run.frames;
  }
  FuzzCheck(frames == r.frames && frames >= 1 && frames <= RaceRecording::MaxFrames, "the runs add up to the frames");
  const RaceRecording::Header& h = r.header;
  FuzzCheck(h.levelCount >= 1 && h.levelIndex >= 0 && h.levelIndex < h.levelCount, "the level index is in range");
  FuzzCheck(r.version >= RaceRecording::OldestVersion && r.version <= RaceRecording::Version, "a known version");
  for (const RaceRecording::IceAnswer& answer : r.ice)
    FuzzCheck(answer.frame >= 1 && answer.frame <= r.frames && answer.penguin >= 0 &&
                  answer.penguin < RaceRecording::MaxPenguins,
              "an ice answer lies within the race");
  int lastFrame = 0;
  for (std::size_t i = 0; i < r.hashes.size(); ++i) {
    FuzzCheck(r.hashes[i].second == static_cast<int>(i) + 1, "hashed seconds go 1, 2, ...");
    FuzzCheck(r.hashes[i].frame >= lastFrame && r.hashes[i].frame <= r.frames, "hash frames go forward in the race");
    lastFrame = r.hashes[i].frame;
  }
  for (const RaceRecording::ScreenChange& change : r.screens)
    FuzzCheck(change.frame >= 1 && change.frame <= r.frames && change.width >= 1 && change.height >= 1,
              "a screen change lies within the race");
  if (r.version == 1) {
    FuzzCheck(r.hashes.empty() && r.screens.empty() && h.screenWidth == 0, "version 1 has no hashes or screens");
    return;
  }

  std::string text = RaceRecording::HeaderText(h);
  for (const RaceRecording::Run& run : r.runs) text += RaceRecording::RunLine(run);
  for (const RaceRecording::IceAnswer& answer : r.ice) text += RaceRecording::IceLine(answer);
  for (const RaceRecording::ScreenChange& change : r.screens) text += RaceRecording::ScreenLine(change);
  for (const RaceRecording::StateHashAt& hash : r.hashes) text += RaceRecording::HashLine(hash);
  text += RaceRecording::EndLine(r.frames);
  RaceRecording again;
  std::string error;
  FuzzCheck(RaceRecording::Parse(text, again, error), "a written file reads back");
  FuzzCheck(again.frames == r.frames && again.runs.size() == r.runs.size() && again.ice.size() == r.ice.size() &&
                again.hashes.size() == r.hashes.size() && again.screens.size() == r.screens.size() &&
                again.header.seed == h.seed && again.header.screenWidth == h.screenWidth,
            "a written file reads back the same");
  for (std::size_t i = 0; i < r.runs.size(); ++i)
    FuzzCheck(again.runs[i].frames == r.runs[i].frames && again.runs[i].pointer == r.runs[i].pointer &&
                  RaceRecording::RunLine(again.runs[i]) == RaceRecording::RunLine(r.runs[i]),
              "a run reads back bit for bit");
  for (std::size_t i = 0; i < r.hashes.size(); ++i)
    FuzzCheck(again.hashes[i].hash == r.hashes[i].hash, "a hash reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RaceRecording recording;
  std::string error;
  if (RaceRecording::Parse(text, recording, error)) {
    CheckAccepted(recording);
  } else {
    FuzzCheck(!error.empty() && error.find('\n') == std::string::npos, "a refused file gets one line saying why");
  }
  return 0;
}
