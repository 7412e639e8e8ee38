/*
 * Tap and release events switch the component on and off, and while it is on each physics step
 * turns the body and then sets its horizontal velocity. Both steps read the same widget direction
 * and pass its size through the speed curve, with the sign handled apart.
 */
#include "game/templates/ThirdPersonMovement.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "game/templates/GroundCheck.h"
#include "game/templates/ShortestRotation.h"

namespace Math = engine::Math;

namespace {
// +1 for 0 and above, -1 below.
float Sign(float x) {
  return x >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace

void ThirdPersonMovement::Awake() {
  // Starts off until the first tap; the control must be set before Awake for the events to be
  // heard.
  SetEnabled(false);
  if (!_thirdPersonControl) return;
  _tapId = _thirdPersonControl->MouseTapEvent.Subscribe([this](engine::vec3) { SetEnabled(true); });
  _releaseId = _thirdPersonControl->MouseReleaseEvent.Subscribe([this](engine::vec3) { OnRelease(); });
}

void ThirdPersonMovement::OnDestroy() {
  if (!_thirdPersonControl) return;
  _thirdPersonControl->MouseTapEvent.Unsubscribe(_tapId);
  _thirdPersonControl->MouseReleaseEvent.Unsubscribe(_releaseId);
}

void ThirdPersonMovement::FixedUpdate() {
  if (!_thirdPersonControl || !_rigidbody) return;
  if (_thirdPersonControl->HasMoved()) Turn(*_rigidbody);
  Move(*_rigidbody);
}

void ThirdPersonMovement::Turn(engine::RigidBody& body) {
  const float jx = _thirdPersonControl->UIJoystickDirection().x;
  const float a = _speedFactor.Evaluate(std::fabs(jx));
  const engine::quat current = body.GetRotation();
  // Multiplying on the right turns about the body's own up axis. With the defaults, jx = -0.5 asks
  // for -2.5 degrees.
  const engine::quat target = current * Math::AngleAxis(Sign(jx) * a * _maxRotateAngle, Math::Up);
  const float dt = GetScene().GetTime().settings.fixedDeltaTime;
  // At rate 35 and a 0.02 s step this covers about half of the asked angle.
  const engine::quat r = Math::Slerp(current, target, 1.0f - std::exp(-_rotationSpeed * dt));
  float degrees = 0.0f;
  engine::vec3 axis;
  // Only the size of the turn is used from here; the axis is dropped and the direction comes from
  // the sign of jx.
  Math::ToAngleAxis(ShortestRotation::Between(r, current), degrees, axis);
  // The turn's size in degrees is written as the angular velocity (radians per second):
  // the tuning of speed and angle was made with that scale.
  body.SetAngularVelocity(engine::vec3(0.0f, Sign(jx) * degrees, 0.0f));
}

void ThirdPersonMovement::Move(engine::RigidBody& body) {
  const float jy = _thirdPersonControl->UIJoystickDirection().y;
  // Sign gives +1 at rest, so a curve that is above 0 at 0 would drive the body forward without
  // input.
  const float s = Sign(jy) * _speedFactor.Evaluate(std::fabs(jy)) * _speed;
  const engine::vec3 f = body.GetTransform().Forward();
  const engine::vec3 v = body.GetVelocity();
  // Subtracting the current velocity makes the result s along forward instead of building up; y is
  // 0, so falling is untouched.
  body.AddForce(engine::vec3(s * f.x - v.x, 0.0f, s * f.z - v.z), engine::ForceMode::VelocityChange);
}

void ThirdPersonMovement::OnRelease() {
  SetEnabled(false);
  if (!_rigidbody) return;
  engine::RigidBody& body = *_rigidbody;
  _grounded = GroundCheck::IsGrounded(body, _groundedLength, _groundedLayer);
  // No further step runs once disabled, so the motion is stopped here.
  body.SetVelocity(engine::vec3(0.0f, _grounded ? 0.0f : body.GetVelocity().y, 0.0f));
  body.SetAngularVelocity(engine::vec3(0.0f));
}
