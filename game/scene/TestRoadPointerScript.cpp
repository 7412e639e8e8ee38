/*
 * Plays one press, a series of sideways drags and one release from game time. Two flags make the
 * sequence run once, with at most one event per frame.
 */
#include "game/scene/TestRoadPointerScript.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace {

float Ramp(float seconds, float start, float duration, float from, float to) {
  const float t = std::clamp((seconds - start) / duration, 0.0f, 1.0f);
  return from + (to - from) * t;
}

}  // namespace

float TestRoadPointerScript::FractionAt(float seconds) {
  // The clamp holds 0.5 until the drag starts, which also covers the press. Each later ramp begins
  // where the previous one ended, so the pointer never jumps.
  if (seconds < DragRightStart) return Ramp(seconds, DragLeftStart, DragSeconds, 0.5f, 0.4f);
  if (seconds < DragBackStart) return Ramp(seconds, DragRightStart, DragSeconds, 0.4f, 0.6f);
  return Ramp(seconds, DragBackStart, DragSeconds, 0.6f, 0.5f);
}

void TestRoadPointerScript::Update() {
  if (_released) return;
  engine::Scene& scene = GetScene();
  const float seconds = static_cast<float>(scene.GetTime().time);
  const engine::Screen& screen = scene.GetScreen();
  const engine::vec2 position(FractionAt(seconds) * static_cast<float>(screen.width),
                              0.5f * static_cast<float>(screen.height));
  engine::Input& input = scene.GetInput();
  if (!_pressed) {
    if (seconds < PressTime) return;
    input.PushPointerDown(position);
    _pressed = true;
  } else if (seconds >= ReleaseTime) {
    // Tested only after a press, so a release always has a matching press before it.
    input.PushPointerUp(position);
    _released = true;
  } else {
    input.PushPointerMove(position);
  }
}
