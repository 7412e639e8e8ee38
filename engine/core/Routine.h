#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/RoutineFramePool.h"
#include "engine/core/Time.h"

namespace engine {

// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { None, Frames, Seconds, Until };
  Kind kind = Kind::None;
  // First frame on which the routine may resume.
  int frame = 0;
  // Game time (seconds) from which a Seconds wait may resume.
  double until = 0.0;
  std::function<bool()> condition;
};

// A class whose member routines take their frames from a pool (every Component: its scene's).
template <class T>
concept HasRoutineFramePool = requires(const T& owner) {
  { owner.GetRoutineFramePool() } -> std::same_as<RoutineFramePool*>;
};

// A frame routine: a coroutine owned by a component, started with
// Component::StartRoutine. It runs at once up to its first co_await, then resumes in
// frame loop step 7. Write it as a member function returning Routine:
//   Routine Blink() { co_await WaitSeconds(1.0f); ... }
// A member routine of a component keeps its frame in the scene's frame pool, so
// starting one allocates nothing once the pool has warmed up.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    const Time* time = nullptr;

    // The frame of a member routine (the owner comes first) from the owner's pool.
    template <HasRoutineFramePool Owner, class... Args>
    static void* operator new(std::size_t size, const Owner& owner, const Args&...) {
      return RoutineFramePool::Allocate(owner.GetRoutineFramePool(), size);
    }
    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(nullptr, size); }
    static void operator delete(void* frame) noexcept { RoutineFramePool::Free(frame); }

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // Hands the coroutine to its runner.
  Handle Release() { return std::exchange(_handle, nullptr); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// co_await WaitFrames(n): resume n frames later (n >= 1; WaitFrames() waits one frame).
struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    p.wait = {RoutineWait::Kind::Frames, p.time->frameCount + (frames < 1 ? 1 : frames), 0.0, {}};
  }
  void await_resume() const noexcept {}
};

// co_await WaitSeconds(s): resume once s seconds of game time have passed (at least one frame later).
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    p.wait = {RoutineWait::Kind::Seconds, p.time->frameCount + 1, p.time->time + seconds, {}};
  }
  void await_resume() const noexcept {}
};

// co_await WaitUntil(condition): resume in the first later frame in which condition() holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) {
    auto& p = handle.promise();
    p.wait = {RoutineWait::Kind::Until, p.time->frameCount + 1, 0.0, std::move(condition)};
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine, for Component::StopRoutine.
using RoutineId = std::uint64_t;

}  // namespace engine
