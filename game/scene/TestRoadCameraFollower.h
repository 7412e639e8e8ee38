#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class PenguinMovementController;

// The test road's camera: stays behind and above a penguin along its road frame,
// smoothed, and looks a little ahead of it.
class TestRoadCameraFollower : public engine::Component {
 public:
  // The penguin to follow (its road frame gives "behind").
  void SetTarget(engine::Ref<PenguinMovementController> target) { _target = target; }
  // Distance behind and height above the penguin, world units.
  void SetOffset(float behind, float above) {
    _behind = behind;
    _above = above;
  }
  // Puts the camera at its resting pose at once.
  void Snap();

  void Start() override { Snap(); }
  void LateUpdate() override;

 private:
  bool Pose(engine::vec3& position, engine::vec3& lookAt) const;

  engine::Ref<PenguinMovementController> _target;
  float _behind = 11.0f;
  float _above = 6.0f;
  // Seconds to close most of the gap to the resting pose.
  float _smoothTime = 0.12f;
  engine::vec3 _velocity{0.0f};
  engine::vec3 _lookAt{0.0f};
};
