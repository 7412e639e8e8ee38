/*
 * Projects a screen position into the world at a given distance, then converts that point into the
 * camera's local space.
 */
#include "game/templates/CameraProjector.h"

engine::vec3 CameraProjector::ConvertMousePositionToCameraSpace(engine::vec3 mousePositionInScreenSpace,
                                                                float distance) const {
  if (!_camera) return engine::vec3(0.0f);
  const engine::vec3 world =
      _camera->ScreenToWorldPoint(engine::vec3(mousePositionInScreenSpace.x, mousePositionInScreenSpace.y, distance));
  return _camera->GetTransform().InverseTransformPoint(world);
}
