#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/input/AbstractInputController.h"

namespace engine {
class Camera;
}

// The player's input source: polls the device's primary pointer every frame and
// raises tap (the frame it went down), move (every later frame it is held) or
// release (the frame it went up), with the pointer position in camera space.
class MouseInputController : public AbstractInputController {
 public:
  // Depth of the plane in front of the camera on which positions are measured, world units.
  static constexpr float CameraSpaceDepth = 20.0f;

  // The pointer's current screen position in camera space, whatever the button state.
  engine::vec3 GetWorldPosition() override;
  // Switches the polling off.
  void Reset() override { IsInputEnabled = false; }
  // Screen pixels (bottom-left origin; z ignored) to camera space: the world point
  // 20 units in front of the camera under that pixel, in the camera's local frame,
  // as (local x, 0, local y). Zero without a camera.
  engine::vec3 ConvertMousePositionToCameraSpace(engine::vec3 screenPosition) const;

  // Overrides the camera taken at creation (the scene's main camera).
  void SetCamera(engine::Ref<engine::Camera> camera) { _camera = camera; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> _camera;
};
