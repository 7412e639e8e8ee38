/*
 * Keeps the hover, press and interactable flags and turns them into one tint. The press flag
 * follows the pointer even when the widget cannot react, so overriding handlers check CanReact
 * themselves.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) _pressed = false;
}

bool Selectable::CanReact() const {
  return _interactable && IsActiveAndEnabled();
}

vec4 Selectable::CurrentTint() const {
  // Disabled wins over pressed, and pressed over hovered.
  if (!_interactable) return colors.disabled;
  if (_pressed) return colors.pressed;
  if (_hovered) return colors.highlighted;
  return colors.normal;
}

void Selectable::OnPointerEnter() {
  _hovered = true;
}
void Selectable::OnPointerExit() {
  _hovered = false;
}
void Selectable::OnPointerDown(vec2) {
  _pressed = true;
}
void Selectable::OnDrag(vec2) {}
void Selectable::OnPointerUp(vec2) {
  _pressed = false;
}
void Selectable::OnPointerClick(vec2) {}

void Selectable::OnDisable() {
  _hovered = false;
  _pressed = false;
}

}  // namespace engine
