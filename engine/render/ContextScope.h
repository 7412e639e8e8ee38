#pragma once

#include <cstdint>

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

  // Deletes an object that belongs to one context (a framebuffer, a vertex array)
  // with `remove`, on that context: at once when it is current, with it made
  // current for the call when it is another one that still exists, not at all
  // when that context is gone (its objects went with it).
  static void DeleteOn(void* context, std::uint32_t name, void (*remove)(std::uint32_t name));

 private:
  bool _switched = false;
  void* _display = nullptr;
  void* _draw = nullptr;
  void* _read = nullptr;
  void* _previous = nullptr;
};

}  // namespace engine
