/*
 * Queues pointer events and key presses, then folds them into one frame's readings in BeginFrame.
 * SetPointerCaptured must come after it, since BeginFrame resets the capture.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::PushPointerDown(vec2 position) {
  _pending.push_back({Kind::Down, position});
}
void Input::PushPointerUp(vec2 position) {
  _pending.push_back({Kind::Up, position});
}
void Input::PushPointerMove(vec2 position) {
  _pending.push_back({Kind::Move, position});
}

void Input::SetAxis(Axis axis, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  (axis == Axis::Horizontal ? _horizontal : _vertical) = value;
}

void Input::PushKeyDown(Key key) {
  if (key != Key::Count) _pendingKeys[static_cast<int>(key)] = true;
}

void Input::SetPointerCaptured(bool captured) {
  if (captured && _wentDown) _capturedPress = true;
  // A press the game holds, or its release this frame, stays with the game even when `captured` is
  // true.
  _captured = _capturedPress || (captured && !_held && !_wentUp);
}

void Input::BeginFrame() {
  // A captured press whose release was hidden last frame is over.
  if (_capturedPress && !_pressed) _capturedPress = false;
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    _keysDown[i] = _pendingKeys[i];
    // Cleared so that one press reads as down for one frame only.
    _pendingKeys[i] = false;
  }
  _wentDown = false;
  _wentUp = false;
  for (const PendingEvent& e : _pending) {
    _position = e.position;
    // A down and up in the same frame set both flags and leave held false.
    if (e.kind == Kind::Down && !_pressed) {
      _pressed = true;
      _wentDown = true;
    } else if (e.kind == Kind::Up && _pressed) {
      _pressed = false;
      _wentUp = true;
    }
  }
  _pending.clear();
  _held = _pressed;
  _captured = _capturedPress;
  if (!_frameHook) return;
  PointerFrame frame{_wentDown, _held, _wentUp, _position};
  _frameHook(frame);
  _wentDown = frame.wentDown;
  // Also updates _pressed, so the next frame's events continue from the hook's state.
  _held = _pressed = frame.held;
  _wentUp = frame.wentUp;
  _position = frame.position;
}

}  // namespace engine
