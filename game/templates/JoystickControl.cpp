/*
 * Measures the finger's offset from the stick's centre and turns it by the camera's yaw; the base
 * class calls Deflect on each move.
 */
#include "game/templates/JoystickControl.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

void JoystickControl::Awake() {
  if (!_cameraTransform)
    if (engine::Camera* camera = engine::Camera::GetMain(GetScene())) _cameraTransform = &camera->GetSceneObject();
  JoystickControlBase::Awake();
}

void JoystickControl::Deflect(engine::vec3 position) {
  _arrowVector = engine::vec3(position.x - _basePosition.x, 0.0f, position.z - _basePosition.z);
  const float yaw = _cameraTransform ? _cameraTransform->GetTransform().GetEulerAngles().y : 0.0f;
  // With a yaw of 90 degrees, a push along (0, 0, 1) becomes the direction (1, 0, 0).
  _direction = engine::Math::AngleAxis(yaw, engine::Math::Up) * engine::Math::Normalized(_arrowVector);
}
