#pragma once

#include <chrono>

namespace engine {

// Parts of a frame that are timed for the developer panel.
enum class FrameSection { Frame, Physics, Paint, Readback, Render, Count };

// Where the time of a scene's frames goes (scene.GetFrameTimings()): the frame
// loop times the whole frame, its physics steps and its render; the paint pass
// and the GPU read-back polling time themselves with a Scope. Real time, seconds.
class FrameTimings {
 public:
  // Times its own life into one section of the current frame.
  class Scope {
   public:
    Scope(FrameTimings& timings, FrameSection section)
        : _timings(timings),
          _section(section),
          _on(timings._enabled),
          _begin(_on ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{}) {}
    ~Scope() {
      if (_on) _timings.Add(_section, std::chrono::duration<double>(std::chrono::steady_clock::now() - _begin).count());
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameTimings& _timings;
    FrameSection _section;
    bool _on;
    std::chrono::steady_clock::time_point _begin;
  };

  // Off, scopes read no clock and add nothing (a scene that is not drawn shows no
  // timings); on by default.
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool IsEnabled() const { return _enabled; }
  // Adds `seconds` to a section of the current frame.
  void Add(FrameSection section, double seconds) { _current[Index(section)] += seconds; }
  // The section's time in the last whole frame, seconds.
  double Last(FrameSection section) const { return _last[Index(section)]; }
  // The section's time smoothed over the last frames (each frame weighs a tenth), seconds.
  double Average(FrameSection section) const { return _average[Index(section)]; }
  // Closes the current frame (the frame loop's last step).
  void EndFrame() {
    for (int i = 0; i < Sections; ++i) {
      _last[i] = _current[i];
      _average[i] = _frames == 0 ? _current[i] : _average[i] * 0.9 + _current[i] * 0.1;
      _current[i] = 0.0;
    }
    ++_frames;
  }

 private:
  static constexpr int Sections = static_cast<int>(FrameSection::Count);
  static int Index(FrameSection section) { return static_cast<int>(section); }

  double _current[Sections] = {};
  double _last[Sections] = {};
  double _average[Sections] = {};
  long long _frames = 0;
  bool _enabled = true;
};

}  // namespace engine
