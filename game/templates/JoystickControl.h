#pragma once

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "game/templates/JoystickControlBase.h"

// A floating virtual joystick: the stick's centre is where the finger went down and
// is dragged along when the finger moves beyond the stick's radius. The deflection
// becomes a world-space ground direction as seen from the camera (turned by the
// camera's yaw), so pushing up-screen moves away from the camera.
class JoystickControl : public JoystickControlBase {
 public:
  // Supplies the yaw; the scene's main camera at creation when not set.
  void SetCameraTransform(engine::Ref<engine::SceneObject> camera) { _cameraTransform = camera; }

  void Awake() override;

 protected:
  void Deflect(engine::vec3 position) override;

 private:
  engine::Ref<engine::SceneObject> _cameraTransform;
};
