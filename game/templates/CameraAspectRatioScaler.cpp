/*
 * Shifts a camera's object along its own axes to suit the screen's aspect ratio, once at creation
 * and, if asked, every frame.
 */
#include "game/templates/CameraAspectRatioScaler.h"

#include "engine/scene/Scene.h"

void CameraAspectRatioScaler::Awake() {
  if (!_camera) _camera = engine::Camera::GetMain(GetScene());
  _originPosition = GetTransform().GetLocalPosition();
  Apply();
}

void CameraAspectRatioScaler::Update() {
  if (_alwaysUpdate) Apply();
}

float CameraAspectRatioScaler::AspectFactor() const {
  if (_referenceResolution.x == 0.0f || _referenceResolution.y == 0.0f || !_camera) return 0.0f;
  const float aspect = _camera->GetAspect();
  // Written as a negation so that NaN is refused as well.
  if (!(aspect > 0.0f)) return 0.0f;
  return 1.0f - (_referenceResolution.x / _referenceResolution.y) / aspect;
}

void CameraAspectRatioScaler::Apply() {
  if (_referenceResolution.x == 0.0f || _referenceResolution.y == 0.0f || !_camera) return;
  const float k = AspectFactor();
  engine::Transform& t = GetTransform();
  // Starts from the stored origin, so repeated calls do not add up.
  t.SetLocalPosition(_originPosition + t.Forward() * k * _zoomFactor.z + t.Right() * k * _zoomFactor.x +
                     t.Up() * k * _zoomFactor.y);
}
