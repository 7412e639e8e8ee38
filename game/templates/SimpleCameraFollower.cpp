/*
 * UpdateGoal computes where the camera should be, and Update eases it there from its current
 * position.
 */
#include "game/templates/SimpleCameraFollower.h"

#include "engine/scene/Scene.h"

void SimpleCameraFollower::UpdateGoal() {
  // Without a target the camera holds where it is.
  if (!_target) {
    _moveToPosition = GetTransform().GetPosition();
    return;
  }
  const engine::vec3 p = _target->GetTransform().GetPosition();
  // With y not followed and the default offset, a target at (3, 5, 7) gives the goal (3, 11, -3).
  const engine::vec3 follow(_followX ? p.x : 0.0f, _followY ? p.y : 0.0f, _followZ ? p.z : 0.0f);
  _moveToPosition = follow + _offset;
}

void SimpleCameraFollower::UpdatePositionImmediately() {
  UpdateGoal();
  GetTransform().SetPosition(_moveToPosition);
}

void SimpleCameraFollower::Awake() {
  UpdateGoal();
}

void SimpleCameraFollower::Update() {
  // When off, the last computed goal stays and the easing toward it goes on.
  if (_shouldFollow) UpdateGoal();
  engine::Transform& t = GetTransform();
  t.SetPosition(engine::Math::SmoothDamp(t.GetPosition(), _moveToPosition, _smoothVelocity, _smoothTime, _maxSpeed,
                                         GetScene().GetTime().deltaTime));
}
