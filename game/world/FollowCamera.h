#pragma once

#include "engine/scene/Component.h"

// Keeps its object centred on the scene's main camera (position only, turned with
// the world), after every per-frame update has moved the camera: the sky and the
// far mountains hang round the viewer wherever the race goes.
class FollowCamera : public engine::Component {
 public:
  void LateUpdate() override;
};
