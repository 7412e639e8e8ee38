#pragma once

#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "game/templates/JoystickControl.h"

// Moves and turns a rigid body with a floating joystick: while the finger is held
// the body turns toward the stick's direction and its horizontal velocity becomes
// speedFactor(deflection) x speed along it at once; on release it stops (keeping
// its fall when in the air). Off (no physics steps) while the finger is up.
class JoystickMovement : public engine::Component {
 public:
  void SetJoystickControl(engine::Ref<JoystickControl> control) { _joystickControl = control; }
  void SetRigidbody(engine::Ref<engine::RigidBody> body) { _rigidbody = body; }
  // Speed factor over the stick's distance factor (0 centre, 1 rim).
  void SetSpeedFactor(engine::AnimationCurve curve) { _speedFactor = std::move(curve); }
  // Top speed, units per second.
  void SetSpeed(float speed) { _speed = speed; }
  // Length of the grounded line below the body, and the layers it hits.
  void SetGrounded(float groundedLength, std::uint32_t groundedLayer) {
    _groundedLength = groundedLength;
    _groundedLayer = groundedLayer;
  }

  bool IsGrounded() const;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void OnRelease();

  engine::Ref<JoystickControl> _joystickControl;
  engine::Ref<engine::RigidBody> _rigidbody;
  engine::AnimationCurve _speedFactor = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float _speed = 2.0f;
  float _groundedLength = 0.3f;
  std::uint32_t _groundedLayer = engine::Layers::All;
  engine::SubscriptionId _tapId = 0;
  engine::SubscriptionId _releaseId = 0;
};
