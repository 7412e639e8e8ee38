/*
 * Writes a race to a replay file: the header, then pointer runs, screen changes, ice answers and
 * hashes as callbacks report them, and last the frame count. Attach opens the file and hooks the
 * recorder into the scene; the callbacks share ownership of it, so it lives at least as long as
 * any of them. Equal frames in a row are held in memory as one run, written when the run ends or
 * the recorder is destroyed.
 */
#include "game/scene/RaceRecorder.h"

#include <cstring>

#include "engine/scene/Scene.h"
#include "game/scene/RaceStateHasher.h"

namespace {

// Unlike ==, this tells 0.0 from -0.0 and matches NaNs with the same bits, so merging frames loses
// nothing.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

std::shared_ptr<RaceRecorder> RaceRecorder::Attach(engine::Scene& scene, const std::vector<PenguinParts>& penguins,
                                                   const RaceRecording::Header& header,
                                                   const std::filesystem::path& path, std::string& error,
                                                   RaceStateHasher* hasher) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) {
    error = "cannot write the replay file " + path.string();
    return nullptr;
  }
  auto recorder = std::make_shared<RaceRecorder>(scene, file);
  RaceRecording::Header withScreen = header;
  withScreen.screenWidth = scene.GetScreen().width;
  withScreen.screenHeight = scene.GetScreen().height;
  recorder->_screen = scene.GetScreen();
  recorder->Write(RaceRecording::HeaderText(withScreen));
  scene.GetInput().SetFrameHook([recorder](engine::Input::PointerFrame& frame) { recorder->OnFrame(frame); });
  for (std::size_t i = 0; i < penguins.size(); ++i)
    if (IsOnIceDetector* detector = penguins[i].onIceDetector.Get()) {
      const int penguin = static_cast<int>(i);
      detector->SetAnswerObserver([recorder, penguin](bool onIce) { recorder->OnIce(penguin, onIce); });
    }
  if (hasher)
    hasher->HashEvent.Subscribe(
        [recorder](int second, int frame, std::uint64_t hash) { recorder->OnHash(second, frame, hash); });
  return recorder;
}

RaceRecorder::~RaceRecorder() {
  if (_hasRun) Write(RaceRecording::RunLine(_run));
  Write(RaceRecording::EndLine(_frames));
  std::fclose(_file);
}

void RaceRecorder::OnFrame(const engine::Input::PointerFrame& frame) {
  RaceRecording::Run run;
  run.delta = _scene.GetTime().unscaledDeltaTime;
  // Bit flags: a pointer that goes down and is held in the same frame gives 1 | 2 = 3.
  run.pointer = (frame.wentDown ? 1 : 0) | (frame.held ? 2 : 0) | (frame.wentUp ? 4 : 0);
  run.x = frame.position.x;
  run.y = frame.position.y;
  ++_frames;
  const engine::Screen& screen = _scene.GetScreen();
  if (screen.width != _screen.width || screen.height != _screen.height) {
    _screen = screen;
    // The run so far is still in memory and its line comes later in the file, so the frame number
    // tells when the size changed.
    Write(RaceRecording::ScreenLine({_frames, screen.width, screen.height}));
  }
  if (_hasRun && _run.frames < RaceRecording::MaxRunFrames && SameBits(_run.delta, run.delta) &&
      _run.pointer == run.pointer && SameBits(_run.x, run.x) && SameBits(_run.y, run.y)) {
    ++_run.frames;
    return;
  }
  if (_hasRun) Write(RaceRecording::RunLine(_run));
  _run = run;
  _hasRun = true;
}

void RaceRecorder::OnIce(int penguin, bool onIce) {
  const auto index = static_cast<std::size_t>(penguin);
  if (index >= _onIce.size()) _onIce.resize(index + 1, false);
  // Flags start false, so a penguin's first line comes with its first true answer.
  if (_onIce[index] == onIce) return;
  _onIce[index] = onIce;
  Write(RaceRecording::IceLine({_scene.GetTime().frameCount, penguin, onIce}));
}

void RaceRecorder::OnHash(int second, int frame, std::uint64_t hash) {
  Write(RaceRecording::HashLine({second, frame, hash}));
}

void RaceRecorder::Write(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), _file);
  // Flushed per line, so lines already written survive if the process ends early.
  std::fflush(_file);
}
