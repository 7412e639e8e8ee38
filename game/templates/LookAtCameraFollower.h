#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// A smoothed follower that can also look at its target, tilt by fixed angles, and
// turn its offset with the target's heading.
//
// Goal = follow position + R x F applied to the offset, where F turns the offset by
// the target's yaw (when looking at it with the yaw-follow flag) and R is the fixed
// tilt (about the camera's own right axis, then about world up) when set.
class LookAtCameraFollower : public engine::Component {
 public:
  void SetTarget(engine::Ref<engine::SceneObject> target) { _target = target; }
  // Offset from the follow position before rotation, world units.
  void SetOffset(engine::vec3 offset) { _offset = offset; }
  // Smoothing time, seconds, and speed limit, units per second.
  void SetSmoothing(float smoothTime, float maxSpeed) {
    _smoothTime = smoothTime;
    _maxSpeed = maxSpeed;
  }
  void SetShouldFollow(bool shouldFollow) { _shouldFollow = shouldFollow; }
  void SetFollowAxes(bool x, bool y, bool z) {
    _followX = x;
    _followY = y;
    _followZ = z;
  }
  // A fixed tilt in degrees: x about the camera's own right axis, y about world up.
  void SetRelativeRotation(bool hasRelativeRotation, engine::vec2 relativeAngles) {
    _hasRelativeRotation = hasRelativeRotation;
    _relativeAngles = relativeAngles;
  }
  // Look at the target (plus lookAtOffset) every frame; followRotationY also turns
  // the offset with the target's yaw.
  void SetLookAt(bool shouldLookAt, engine::vec3 lookAtOffset = engine::vec3(0.0f), bool followRotationY = false) {
    _shouldLookAt = shouldLookAt;
    _lookAtOffset = lookAtOffset;
    _followRotationY = followRotationY;
  }

  bool ShouldFollow() const { return _shouldFollow; }
  engine::vec3 GetMoveToPosition() const { return _moveToPosition; }
  // Recomputes the goal and puts the camera on it at once (the smoothing velocity is kept).
  void UpdatePositionImmediately();

  void Awake() override;
  void Update() override;

 private:
  engine::quat RelativeRotation() const;
  void UpdateGoal();
  void UpdateRotation();

  engine::Ref<engine::SceneObject> _target;
  engine::vec3 _offset{0.0f, 11.0f, -10.0f};
  float _smoothTime = 0.2f;
  float _maxSpeed = 100.0f;
  bool _shouldFollow = false;
  bool _followX = true;
  bool _followY = true;
  bool _followZ = true;
  bool _hasRelativeRotation = false;
  engine::vec2 _relativeAngles{0.0f};
  bool _shouldLookAt = false;
  engine::vec3 _lookAtOffset{0.0f};
  bool _followRotationY = false;
  engine::vec3 _movementSmoothVelocity{0.0f};
  engine::vec3 _moveToPosition{0.0f};
};
