/*
 * Computes a goal position from the target and eases the object toward it, then sets its rotation.
 * UpdateGoal stores the goal, which Update approaches with a smoothing velocity kept between
 * frames. Awake sets goal and rotation but leaves the position for Update to ease.
 */
#include "game/templates/LookAtCameraFollower.h"

#include "engine/scene/Scene.h"

namespace Math = engine::Math;

engine::quat LookAtCameraFollower::RelativeRotation() const {
  if (!_hasRelativeRotation) return Math::Identity;
  // In this product the turn about world up acts on a vector first, the tilt about the right axis
  // second.
  return Math::AngleAxis(_relativeAngles.x, GetTransform().Right()) * Math::AngleAxis(_relativeAngles.y, Math::Up);
}

void LookAtCameraFollower::UpdateGoal() {
  if (!_target) {
    // Without a target the goal is the current position, so the object has nowhere to go.
    _moveToPosition = GetTransform().GetPosition();
    return;
  }
  const engine::Transform& target = _target->GetTransform();
  const engine::vec3 p = target.GetPosition();
  // An axis not followed counts as 0, leaving only the offset: target (5, 2, 7) without y and
  // unrotated gives the goal (5, 11, -3) by default.
  const engine::vec3 follow(_followX ? p.x : 0.0f, _followY ? p.y : 0.0f, _followZ ? p.z : 0.0f);
  const engine::quat f =
      _shouldLookAt && _followRotationY ? Math::AngleAxis(target.GetEulerAngles().y, Math::Up) : Math::Identity;
  _moveToPosition = follow + RelativeRotation() * (f * _offset);
}

void LookAtCameraFollower::UpdateRotation() {
  engine::Transform& t = GetTransform();
  if (_shouldLookAt) {
    if (!_target) return;
    // A direction shorter than 0.00001 normalizes to zero, which looks nowhere (identity).
    const engine::vec3 toTarget = _target->GetTransform().GetPosition() + _lookAtOffset - t.GetPosition();
    t.SetRotation(Math::LookRotation(Math::Normalized(toTarget)));
  } else if (_hasRelativeRotation) {
    t.SetRotation(RelativeRotation());
  }
}

void LookAtCameraFollower::UpdatePositionImmediately() {
  UpdateGoal();
  GetTransform().SetPosition(_moveToPosition);
}

void LookAtCameraFollower::Awake() {
  UpdateGoal();
  UpdateRotation();
}

void LookAtCameraFollower::Update() {
  // With following off, the last goal stays and the object still settles on it.
  if (_shouldFollow) UpdateGoal();
  engine::Transform& t = GetTransform();
  t.SetPosition(Math::SmoothDamp(t.GetPosition(), _moveToPosition, _movementSmoothVelocity, _smoothTime, _maxSpeed,
                                 GetScene().GetTime().deltaTime));
  // Runs after the move, because the look direction is measured from the new position.
  UpdateRotation();
}
