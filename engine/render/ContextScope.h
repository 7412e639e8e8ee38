#pragma once

namespace engine {

// Makes another GL context of this thread's display current for its lifetime and
// the one before (with its surfaces) current again at its end. A null context, or
// the one already current, changes nothing. Switching flushes the context left,
// which only submits its queued work.
class ContextScope {
 public:
  explicit ContextScope(void* context);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

  // The off-screen partner of the current main context (where work on the render
  // textures the camera samples goes), nullptr when there is none or the partner
  // is current already.
  static void* Offscreen();

 private:
  bool _switched = false;
  void* _display = nullptr;
  void* _draw = nullptr;
  void* _read = nullptr;
  void* _previous = nullptr;
};

}  // namespace engine
