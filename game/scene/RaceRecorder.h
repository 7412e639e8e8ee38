#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/penguin/PenguinParts.h"
#include "game/scene/RaceRecording.h"

class RaceStateHasher;

// Writes a race's outside input to a replay file as it happens: each frame's delta
// time and primary-pointer readings (taken where the input hands them to the scene,
// so everything that plays reads the same), and each ice read-back answer. Every
// line is flushed once written; the last run and the end line follow when the
// recorder goes with its scene. The state hasher's hash of each second is written
// as it is taken, and the screen's size whenever it changes (pointer positions are
// pixels). Only answers that change a penguin's on-ice flag
// are written: the others leave the race as it was.
class RaceRecorder {
 public:
  // Hooks the scene's input, the penguins' ice detectors and the state hasher (when
  // given); null with `error` set when the file cannot be written.
  static std::shared_ptr<RaceRecorder> Attach(engine::Scene& scene, const std::vector<PenguinParts>& penguins,
                                              const RaceRecording::Header& header, const std::filesystem::path& path,
                                              std::string& error, RaceStateHasher* hasher = nullptr);

  RaceRecorder(engine::Scene& scene, std::FILE* file) : _scene(scene), _file(file) {}
  ~RaceRecorder();
  RaceRecorder(const RaceRecorder&) = delete;
  RaceRecorder& operator=(const RaceRecorder&) = delete;

 private:
  void OnFrame(const engine::Input::PointerFrame& frame);
  void OnIce(int penguin, bool onIce);
  void OnHash(int second, int frame, std::uint64_t hash);
  void Write(const std::string& line);

  engine::Scene& _scene;
  std::FILE* _file;
  RaceRecording::Run _run;
  bool _hasRun = false;
  int _frames = 0;
  // The screen size last written; a change is written on the frame it is seen.
  engine::Screen _screen;
  // Each penguin's last written answer; an answer that leaves the flag as it was
  // changes nothing and is not written (the flag starts as snow).
  std::vector<bool> _onIce;
};
