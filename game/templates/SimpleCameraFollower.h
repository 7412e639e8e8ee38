#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// A camera rig that keeps a fixed offset from its target, smoothed by a critically
// damped spring. Coordinates whose follow flag is off are taken as 0, so a camera
// can, for example, follow a target along x and z but keep its own height band.
class SimpleCameraFollower : public engine::Component {
 public:
  // What is followed.
  void SetTarget(engine::Ref<engine::SceneObject> target) { _target = target; }
  // Added to the follow position, world units.
  void SetOffset(engine::vec3 offset) { _offset = offset; }
  // Smoothing time, seconds, and speed limit of the smoothing, units per second.
  void SetSmoothing(float smoothTime, float maxSpeed) {
    _smoothTime = smoothTime;
    _maxSpeed = maxSpeed;
  }
  // Recompute the goal every frame; when false the goal of creation time stays.
  void SetShouldFollow(bool shouldFollow) { _shouldFollow = shouldFollow; }
  // Which target coordinates are followed; the others count as 0.
  void SetFollowAxes(bool x, bool y, bool z) {
    _followX = x;
    _followY = y;
    _followZ = z;
  }

  bool ShouldFollow() const { return _shouldFollow; }
  // The position the camera is moving toward.
  engine::vec3 GetMoveToPosition() const { return _moveToPosition; }
  // Recomputes the goal and puts the camera on it at once (the smoothing velocity is kept).
  void UpdatePositionImmediately();

  void Awake() override;
  void Update() override;

 private:
  void UpdateGoal();

  engine::Ref<engine::SceneObject> _target;
  engine::vec3 _offset{0.0f, 11.0f, -10.0f};
  float _smoothTime = 0.2f;
  float _maxSpeed = 100.0f;
  bool _shouldFollow = true;
  bool _followX = true;
  bool _followY = true;
  bool _followZ = true;
  engine::vec3 _smoothVelocity{0.0f};
  engine::vec3 _moveToPosition{0.0f};
};
