/*
 * Replays two timed drags as pointer events. Each frame the script's position is worked out from
 * game time alone, and comparing it with the previous frame's state decides between a press, a
 * move and a release.
 */
#include "game/scene/TemplatesDemoFinger.h"

#include <algorithm>

#include "engine/scene/Scene.h"

bool TemplatesDemoFinger::PositionAt(float seconds, float& x, float& y) {
  // Goes from 0 to 1 in 0.3 seconds, then holds: at 0.65 the first drag is halfway, y = 0.3.
  auto ramp = [](float t, float start) { return std::clamp((t - start) / 0.3f, 0.0f, 1.0f); };
  if (seconds >= FirstPress && seconds < FirstRelease) {
    x = 0.5f;
    y = 0.25f + 0.1f * ramp(seconds, FirstPress);
    return true;
  }
  if (seconds >= SecondPress && seconds < SecondRelease) {
    x = 0.5f + 0.06f * ramp(seconds, SecondPress);
    y = 0.25f + 0.08f * ramp(seconds, SecondPress);
    return true;
  }
  return false;
}

void TemplatesDemoFinger::Update() {
  engine::Scene& scene = GetScene();
  float x = 0.0f, y = 0.0f;
  const bool down = PositionAt(static_cast<float>(scene.GetTime().time), x, y);
  const engine::vec2 position(x * static_cast<float>(scene.GetScreen().width),
                              y * static_cast<float>(scene.GetScreen().height));
  engine::Input& input = scene.GetInput();
  if (down && !_pressed) input.PushPointerDown(position);
  if (down && _pressed) input.PushPointerMove(position);
  // PositionAt sets no position while up, so the release reuses the last one.
  if (!down && _pressed) input.PushPointerUp(input.GetPointerPosition());
  _pressed = down;
}
