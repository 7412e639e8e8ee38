/*
 * Converts the widget's direction either to a raw screen vector or, in Deflect, to a world
 * direction.
 */
#include "game/templates/ThirdPersonControl.h"

#include <algorithm>

#include "engine/scene/Transform.h"

bool ThirdPersonControl::JoystickUpwards() const {
  return WidgetDirection().y >= 0.0f;
}

engine::vec3 ThirdPersonControl::UIJoystickDirection() const {
  if (!_inputController || !_inputController->IsInputEnabled) return engine::vec3(0.0f);
  // Negative y is kept here, which lets ThirdPersonMovement drive backward.
  const engine::vec2 w = WidgetDirection();
  return engine::vec3(w.x, w.y, 0.0f);
}

void ThirdPersonControl::Deflect(engine::vec3 /*position*/) {
  const engine::vec2 w = WidgetDirection();
  // Widget y becomes z: a pull of (0.6, -0.8) leaves only the sideways part, normalized to full
  // length.
  _arrowVector = engine::vec3(w.x * _maxDistance, 0.0f, std::max(0.0f, w.y) * _maxDistance);
  const float yaw = GetTransform().GetEulerAngles().y;
  _direction = engine::Math::AngleAxis(yaw, engine::Math::Up) * engine::Math::Normalized(_arrowVector);
}
