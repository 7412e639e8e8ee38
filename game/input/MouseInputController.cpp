#include "game/input/MouseInputController.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

void MouseInputController::Awake() {
  if (!_camera) _camera = engine::Camera::GetMain(GetScene());
}

void MouseInputController::Update() {
  if (!IsInputEnabled) return;
  const engine::Input& input = GetScene().GetInput();
  // First rule that matches wins, so a press and release within one frame is a tap only.
  if (input.GetPointerDown()) {
    OnTap(GetWorldPosition());
  } else if (input.GetPointer()) {
    OnMove(GetWorldPosition());
  } else if (input.GetPointerUp()) {
    OnRelease(GetWorldPosition());
  }
}

engine::vec3 MouseInputController::GetWorldPosition() {
  const engine::vec2 pixels = GetScene().GetInput().GetPointerPosition();
  return ConvertMousePositionToCameraSpace(engine::vec3(pixels, 0.0f));
}

engine::vec3 MouseInputController::ConvertMousePositionToCameraSpace(engine::vec3 screenPosition) const {
  if (!_camera) return engine::vec3(0.0f);
  screenPosition.z = CameraSpaceDepth;
  // The world point under the pointer, seen from the camera, is the camera-frame
  // point itself (over the camera's scale). Taking it straight from the camera frame
  // keeps it exact: a round trip through world space would round it differently for
  // every camera pose, so the camera's framing would change how the finger steers
  // (and every recorded race).
  engine::vec3 local = _camera->ScreenToCameraPoint(screenPosition);
  const engine::vec3 scale = _camera->GetTransform().GetLossyScale();
  for (int i = 0; i < 3; ++i)
    if (scale[i] != 1.0f && scale[i] != 0.0f) local[i] /= scale[i];
  return engine::vec3(local.x, 0.0f, local.y);
}
