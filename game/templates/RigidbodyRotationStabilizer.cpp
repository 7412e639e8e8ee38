/*
 * Each physics step builds the upright pose that keeps the body's present heading, measures the
 * rotation between it and the actual pose, and turns that into a damped torque. No error is
 * carried from step to step.
 */
#include "game/templates/RigidbodyRotationStabilizer.h"

#include "game/templates/ShortestRotation.h"

namespace Math = engine::Math;
using engine::vec3;

void RigidbodyRotationStabilizer::Awake() {
  if (!_rigidBody) _rigidBody = GetComponent<engine::RigidBody>();
}

void RigidbodyRotationStabilizer::FixedUpdate() {
  if (!_rigidBody) return;
  engine::RigidBody& body = *_rigidBody;
  const engine::quat q = body.GetRotation();
  const vec3 f = q * Math::Forward;
  // The forward axis without its part along the free axis: the heading to keep.
  const float axisSq = glm::dot(_freeAxes, _freeAxes);
  // Dividing by the squared length lets the axis have any length: for axis (0, 2, 0) and forward
  // (0, 0.6, 0.8) this is (0, 0.6, 0), leaving (0, 0, 0.8) as heading.
  const vec3 p = axisSq > 0.0f ? _freeAxes * (glm::dot(f, _freeAxes) / axisSq) : vec3(0.0f);
  const engine::quat upright = Math::LookRotation(f - p, _freeAxes);
  float degrees = 0.0f;
  vec3 axis;
  Math::ToAngleAxis(ShortestRotation::Between(upright, q), degrees, axis);
  axis = Math::Normalized(axis);
  // The strength is per radian: 10 degrees at strength 25 give about 4.36.
  const vec3 spring = axis * (degrees * Math::Deg2Rad * _springStrength);
  body.AddTorque(spring - body.GetAngularVelocity() * _springDamper, engine::ForceMode::Acceleration);
}
