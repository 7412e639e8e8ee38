/*
 * Copies the camera's position from a cached reference, and stays where it is when no main camera
 * exists.
 */
#include "game/world/FollowCamera.h"

#include "engine/scene/SceneObject.h"

void FollowCamera::LateUpdate() {
  engine::Camera* camera = _camera.Get();
  if (!camera || !camera->IsActiveAndEnabled()) {
    camera = engine::Camera::GetMain(GetScene());
    if (!camera) return;
    _camera = *camera;
  }
  GetTransform().SetPosition(camera->GetTransform().GetPosition());
}
