/*
 * Turns the body toward the road's direction with a damped angular spring. Each step builds a
 * target rotation from the movement controller's road vectors, and StabilizingAcceleration turns
 * the remaining angle and the current spin into a torque. Nothing is applied until both body and
 * controller are set.
 */
#include "game/penguin/RigidbodyKeepUpRight.h"

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "game/penguin/PenguinMovementController.h"
#include "game/penguin/QuaternionUtil.h"

using engine::quat;
using engine::vec3;
namespace Math = engine::Math;

void RigidbodyKeepUpRight::SetKeepUpRightData(const PenguinData& data) {
  _springStrength = data.springStrength;
  _springDamper = data.springDamper;
}

void RigidbodyKeepUpRight::Awake() {
  _rigidBody = GetComponent<engine::RigidBody>();
}

void RigidbodyKeepUpRight::FixedUpdate() {
  StabilizeBody();
}

void RigidbodyKeepUpRight::StabilizeBody() {
  if (!_rigidBody || !_movementController) return;
  engine::RigidBody& body = *_rigidBody;
  const quat target = Math::LookRotation(_movementController->RoadForward(), _movementController->RoadUp());
  body.AddTorque(
      StabilizingAcceleration(body.GetRotation(), target, body.GetAngularVelocity(), _springStrength, _springDamper),
      engine::ForceMode::Acceleration);
}

vec3 RigidbodyKeepUpRight::StabilizingAcceleration(quat rotation, quat target, vec3 angularVelocity,
                                                   float springStrength, float springDamper) {
  const quat r = QuaternionUtil::ShortestRotation(target, rotation);
  // Angle and axis of r; w >= 0, so the angle lies in 0..pi.
  const float w = std::fmin(1.0f, std::fmax(-1.0f, r.w));
  // w is the cosine of half the angle, hence the factor 2; the clamp keeps rounding errors outside
  // acos's range from giving NaN.
  const float radians = 2.0f * std::acos(w);
  const vec3 axis = Math::Normalized(vec3(r.x, r.y, r.z));
  const float degrees = radians * Math::Rad2Deg;
  // At 30° (0.524 rad) a strength of 25 gives about 13.1 rad/s², less the damped spin.
  return axis * (degrees * Math::Deg2Rad * springStrength) - angularVelocity * springDamper;
}
