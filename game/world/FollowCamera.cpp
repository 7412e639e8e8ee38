#include "game/world/FollowCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void FollowCamera::LateUpdate() {
  if (engine::Camera* camera = engine::Camera::GetMain(GetScene()))
    GetTransform().SetPosition(camera->GetTransform().GetPosition());
}
