/*
 * Steers a body from the joystick's state in physics steps that run only between tap and release.
 * Tap enables the component; each step then turns the body and corrects its horizontal velocity;
 * release disables it and stops the body.
 */
#include "game/templates/JoystickMovement.h"

#include <algorithm>

#include "game/templates/GroundCheck.h"

namespace Math = engine::Math;

void JoystickMovement::Awake() {
  // Comes before the null check, so a component without a joystick also starts switched off.
  SetEnabled(false);
  if (!_joystickControl) return;
  _tapId = _joystickControl->MouseTapEvent.Subscribe([this](engine::vec3) { SetEnabled(true); });
  _releaseId = _joystickControl->MouseReleaseEvent.Subscribe([this](engine::vec3) { OnRelease(); });
}

void JoystickMovement::OnDestroy() {
  if (!_joystickControl) return;
  _joystickControl->MouseTapEvent.Unsubscribe(_tapId);
  _joystickControl->MouseReleaseEvent.Unsubscribe(_releaseId);
}

bool JoystickMovement::IsGrounded() const {
  return _rigidbody && GroundCheck::IsGrounded(*_rigidbody, _groundedLength, _groundedLayer);
}

void JoystickMovement::FixedUpdate() {
  if (!_joystickControl || !_rigidbody) return;
  engine::RigidBody& body = *_rigidbody;
  const engine::vec3 direction = _joystickControl->Direction();
  // Inside the dead zone the heading is kept. Otherwise each step closes a fifth of the gap: 90
  // degrees leaves 72, then 57.6.
  if (_joystickControl->HasMoved())
    body.SetRotation(Math::Slerp(body.GetRotation(), Math::LookRotation(direction, Math::Up), 0.2f));
  // The clamp keeps a curve that dips below zero from driving the body backwards.
  const float s = std::max(0.0f, _speedFactor.Evaluate(_joystickControl->DistanceFactor()) * _speed);
  const engine::vec3 v = body.GetVelocity();
  // Adds only the difference to the wanted velocity: wanting 2 along x while moving at 0.5 adds
  // 1.5. The zero y leaves falling untouched.
  body.AddForce(engine::vec3(s * direction.x - v.x, 0.0f, s * direction.z - v.z), engine::ForceMode::VelocityChange);
}

void JoystickMovement::OnRelease() {
  SetEnabled(false);
  if (!_rigidbody) return;
  engine::RigidBody& body = *_rigidbody;
  body.SetVelocity(IsGrounded() ? engine::vec3(0.0f) : engine::vec3(0.0f, body.GetVelocity().y, 0.0f));
  body.SetAngularVelocity(engine::vec3(0.0f));
}
