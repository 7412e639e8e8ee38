/*
 * Each LateUpdate builds a pivot on the target, a goal position behind the eased heading, a
 * smoothed position and finally a rotation toward the pivot. The heading and the smoothing
 * velocity carry over between frames. Reset restores both along with the pose saved in Awake.
 */
#include "game/templates/ThirdPersonCameraFollower.h"

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"

namespace Math = engine::Math;
using engine::quat;
using engine::vec3;

void ThirdPersonCameraFollower::Awake() {
  if (_target) _newTargetRotation = _target->GetTransform().GetRotation();
  _initialPosition = GetTransform().GetPosition();
  _initialRotation = GetTransform().GetRotation();
}

void ThirdPersonCameraFollower::Reset() {
  if (_target) _newTargetRotation = _target->GetTransform().GetRotation();
  _velocity = vec3(0.0f);
  GetTransform().SetPositionAndRotation(_initialPosition, _initialRotation);
}

void ThirdPersonCameraFollower::LateUpdate() {
  if (!_target) return;
  const engine::Transform& target = _target->GetTransform();
  engine::Transform& camera = GetTransform();
  const float dt = GetScene().GetTime().deltaTime;

  const vec3 targetPosition = target.GetPosition();
  // The shift follows the target's full rotation, pitch and roll included, while the offset below
  // follows only the heading.
  const vec3 pivot = targetPosition + target.Right() * _shift.x + target.Up() * _shift.y + target.Forward() * _shift.z;

  // Heading: eased toward the target's rotation each frame, then only its yaw kept.
  _newTargetRotation = Math::Slerp(_newTargetRotation, target.GetRotation(), _rotationalFollow);
  _newTargetRotation = Math::Euler(vec3(0.0f, Math::EulerAngles(_newTargetRotation).y, 0.0f));

  vec3 goal = pivot + _newTargetRotation * _offset;
  // The band limits the goal, not the camera, which may be outside it while the smoothing catches
  // up.
  if (goal.y < targetPosition.y + _minMaxY.min)
    goal.y = targetPosition.y + _minMaxY.min;
  else if (goal.y > targetPosition.y + _minMaxY.max)
    goal.y = targetPosition.y + _minMaxY.max;

  const float noLimit = std::numeric_limits<float>::infinity();
  const vec3 current = camera.GetPosition();
  // SmoothDamp updates the velocity component passed to it, so each axis keeps its own state for
  // the next frame.
  const vec3 position(Math::SmoothDamp(current.x, goal.x, _velocity.x, _smoothDampXZ, noLimit, dt),
                      Math::SmoothDamp(current.y, goal.y, _velocity.y, _smoothDampY, noLimit, dt),
                      Math::SmoothDamp(current.z, goal.z, _velocity.z, _smoothDampXZ, noLimit, dt));

  const quat look = Math::LookRotation(pivot + Math::Up * _lookAtOffset - position);
  const vec3 lookAngles = Math::EulerAngles(look);
  const vec3 cameraAngles = camera.GetEulerAngles();
  // The heading (yaw) part of the turn first, at its own rate, then the rest.
  const quat a = Math::Euler(vec3(cameraAngles.x, cameraAngles.y, lookAngles.z));
  // Differs from a only in yaw, so blending a toward b turns the heading alone.
  const quat b = Math::Euler(vec3(Math::EulerAngles(a).x, lookAngles.y, lookAngles.z));
  // The exponential keeps the turn speed independent of frame rate: at rate 55 and 0.02 s it
  // covers about 67% of the gap.
  quat q = Math::Slerp(a, b, 1.0f - std::exp(-_rotationSpeedXZ * dt));
  q = Math::Slerp(q, look, 1.0f - std::exp(-_rotationSpeedY * dt));
  camera.SetPositionAndRotation(position, q);
}
