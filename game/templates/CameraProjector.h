#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/foundation/Singleton.h"

// The scene's utility for turning screen positions into points in a camera's own
// space (used to fly collected objects into HUD icons from a camera's child).
class CameraProjector : public Singleton<CameraProjector> {
 public:
  void SetCamera(engine::Ref<engine::Camera> camera) { _camera = camera; }
  // The camera's transform; nullptr without a camera.
  engine::Transform* CameraTransform() const { return _camera ? &_camera->GetTransform() : nullptr; }
  // The world point under the screen position's x and y (pixels from the bottom-left;
  // its z is ignored) at `distance` in front of the camera, in the camera's local
  // space. Zero without a camera.
  engine::vec3 ConvertMousePositionToCameraSpace(engine::vec3 mousePositionInScreenSpace, float distance) const;

 private:
  engine::Ref<engine::Camera> _camera;
};
