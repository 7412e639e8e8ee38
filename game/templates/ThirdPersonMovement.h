#pragma once

#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "game/templates/ThirdPersonControl.h"

// Drives a rigid body tank-style with an on-screen joystick widget: the widget's x
// turns the body about its own up axis, its y drives it forward or back along its
// forward axis at speedFactor(|y|) x speed. Off (no physics steps) while the finger
// is up; on release the body stops, keeping its fall when in the air.
class ThirdPersonMovement : public engine::Component {
 public:
  void SetThirdPersonControl(engine::Ref<ThirdPersonControl> control) { _thirdPersonControl = control; }
  void SetRigidbody(engine::Ref<engine::RigidBody> body) { _rigidbody = body; }
  // Factor over the widget's deflection 0..1.
  void SetSpeedFactor(engine::AnimationCurve curve) { _speedFactor = std::move(curve); }
  // Top speed, units per second.
  void SetSpeed(float speed) { _speed = speed; }
  // Rate of turning toward the step's heading (per second) and the largest heading
  // change asked per step, degrees.
  void SetRotation(float rotationSpeed, float maxRotateAngle) {
    _rotationSpeed = rotationSpeed;
    _maxRotateAngle = maxRotateAngle;
  }
  void SetGrounded(float groundedLength, std::uint32_t groundedLayer) {
    _groundedLength = groundedLength;
    _groundedLayer = groundedLayer;
  }

  // The grounded test of the last release.
  bool IsGrounded() const { return _grounded; }

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Turn(engine::RigidBody& body);
  void Move(engine::RigidBody& body);
  void OnRelease();

  engine::Ref<ThirdPersonControl> _thirdPersonControl;
  engine::Ref<engine::RigidBody> _rigidbody;
  engine::AnimationCurve _speedFactor = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float _speed = 2.0f;
  float _rotationSpeed = 35.0f;
  float _maxRotateAngle = 5.0f;
  float _groundedLength = 0.3f;
  std::uint32_t _groundedLayer = engine::Layers::All;
  bool _grounded = false;
  engine::SubscriptionId _tapId = 0;
  engine::SubscriptionId _releaseId = 0;
};
