#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// Keeps its object centred on the scene's main camera (position only, turned with
// the world), after every per-frame update has moved the camera: the sky and the
// far mountains hang round the viewer wherever the race goes.
class FollowCamera : public engine::Component {
 public:
  void LateUpdate() override;

 private:
  // The camera found last; looked up again once it is gone or switched off.
  engine::Ref<engine::Camera> _camera;
};
