/*
 * Turns pointer positions into a stick direction and moves the knob to match. Press and drag go
 * through Follow, release and disabling go straight to zero, and all of them end in SetDirection,
 * which keeps the stored direction and the knob in step. The base press handler runs first because
 * OnDrag relies on the pressed state it sets.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::OnPointerDown(vec2 screenPosition) {
  Selectable::OnPointerDown(screenPosition);
  if (CanReact()) Follow(screenPosition);
}

void Joystick::OnDrag(vec2 screenPosition) {
  if (CanReact() && IsPressed()) Follow(screenPosition);
}

void Joystick::OnPointerUp(vec2 screenPosition) {
  Selectable::OnPointerUp(screenPosition);
  SetDirection(vec2(0.0f));
}

void Joystick::OnDisable() {
  Selectable::OnDisable();
  SetDirection(vec2(0.0f));
}

void Joystick::Follow(vec2 screenPosition) {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const auto corners = rect->GetScreenCorners();
  const vec2 centre = (corners[0] + corners[2]) * 0.5f;
  // Screen axes of the (possibly turned or scaled) rectangle, each half its size.
  const vec2 halfX = (corners[1] - corners[0]) * 0.5f;
  const vec2 halfY = (corners[3] - corners[0]) * 0.5f;
  const float radius = std::min(glm::length(halfX), glm::length(halfY));
  if (radius <= 0.0f) return;
  const vec2 offset = screenPosition - centre;
  // Projecting onto the rectangle's own axes makes a turned stick report in its own frame. With
  // radius 50, an offset of (60, 80) gives (1.2, 1.6), then (0.6, 0.8) after limiting.
  vec2 direction{glm::dot(offset, glm::normalize(halfX)), glm::dot(offset, glm::normalize(halfY))};
  direction /= radius;
  const float length = glm::length(direction);
  if (length > 1.0f) direction /= length;
  SetDirection(direction);
}

void Joystick::SetDirection(vec2 direction) {
  _direction = direction;
  RectTransform* knob = handle.Get();
  RectTransform* rect = GetComponent<RectTransform>();
  if (!knob || !rect) return;
  const vec2 size = rect->GetSize();
  knob->SetAnchors(vec2(0.5f), vec2(0.5f));
  knob->SetAnchoredPosition(direction * std::min(size.x, size.y) * 0.5f);
}

}  // namespace engine
