#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The pointer and axes of one frame. A back end (the window, or a test script)
// pushes what happened since the last frame; frame loop step 2 turns that into
// this frame's readings.
class Input {
 public:
  enum class Axis { Horizontal, Vertical };
  // The primary pointer's readings of one frame.
  struct PointerFrame {
    bool wentDown = false;
    bool held = false;
    bool wentUp = false;
    vec2 position{0.0f};
  };
  // Called at the end of every BeginFrame with the frame's pointer readings; it may
  // change them. A recorder writes them down, a replay puts recorded ones in place.
  using FrameHook = std::function<void(PointerFrame&)>;
  void SetFrameHook(FrameHook hook) { _frameHook = std::move(hook); }
  // Keys the engine reads (the game itself is played with the pointer only).
  enum class Key { F1, Count };

  // --- back-end side: positions in pixels from the bottom-left corner ---
  void PushPointerDown(vec2 position);
  void PushPointerUp(vec2 position);
  void PushPointerMove(vec2 position);
  // Raw axis value in -1..1, held until changed.
  void SetAxis(Axis axis, float value);
  // A key was pressed (key repeats are not pushed).
  void PushKeyDown(Key key);

  // Step 2: this frame's went-down / held / went-up and position from the pushed events.
  void BeginFrame();

  // --- a layer over the game (the developer panel), right after BeginFrame ---
  // Takes the pointer away from the game for this frame while `captured`. A press
  // that begins while captured stays the layer's until its release, inclusive; a
  // press the game already holds stays the game's.
  void SetPointerCaptured(bool captured);
  bool IsPointerCaptured() const { return _captured; }
  // This frame's readings whether captured or not.
  bool GetRawPointerDown() const { return _wentDown; }
  bool GetRawPointer() const { return _held; }
  bool GetRawPointerUp() const { return _wentUp; }

  // --- reader side ---
  // The primary pointer went down during this frame.
  bool GetPointerDown() const { return _wentDown && !_captured; }
  // The primary pointer is held at the end of this frame's events.
  bool GetPointer() const { return _held && !_captured; }
  // The primary pointer went up during this frame.
  bool GetPointerUp() const { return _wentUp && !_captured; }
  // The key was pressed during this frame.
  bool GetKeyDown(Key key) const { return _keysDown[static_cast<int>(key)]; }
  // Current (or last reported) pointer position, pixels from the bottom-left.
  vec2 GetPointerPosition() const { return _position; }
  float GetAxis(Axis axis) const { return axis == Axis::Horizontal ? _horizontal : _vertical; }

  // When off, only the first touch drives the primary pointer.
  bool IsMultiTouchEnabled() const { return _multiTouchEnabled; }
  void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

 private:
  enum class Kind { Down, Up, Move };
  struct PendingEvent {
    Kind kind;
    vec2 position;
  };

  std::vector<PendingEvent> _pending;
  bool _pressed = false;  // state after the last consumed event
  bool _wentDown = false;
  bool _held = false;
  bool _wentUp = false;
  vec2 _position{0.0f};
  float _horizontal = 0.0f;
  float _vertical = 0.0f;
  bool _multiTouchEnabled = true;
  FrameHook _frameHook;
  bool _captured = false;
  // The current press began while the pointer was captured.
  bool _capturedPress = false;
  bool _pendingKeys[static_cast<int>(Key::Count)] = {};
  bool _keysDown[static_cast<int>(Key::Count)] = {};
};

}  // namespace engine
