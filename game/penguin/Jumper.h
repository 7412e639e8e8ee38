#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class RigidBody;
}
class PenguinMovementController;
class PenguinAnimationController;
class Suspension;

// Turns a walking penguin into a sliding one: once its pointer is held and it is
// fast enough it hops onto its belly (Jump), flies for a moment (Jumping), lands and
// slides (Sliding), and walks again when it has almost stopped on the ground.
class Jumper : public engine::Component {
 public:
  enum class JumperState { Walking = 0, Jump = 1, Jumping = 2, Sliding = 3, GetHit = 4 };

  // Seconds from the hop until the suspension works again.
  static constexpr float HopSeconds = 0.2f;

  // Wiring of the scene.
  void SetRigidbody(engine::Ref<engine::RigidBody> rigidbody) { _rigidbody = rigidbody; }
  void SetMovement(engine::Ref<PenguinMovementController> movement) { _movement = movement; }
  void SetAnimationController(engine::Ref<PenguinAnimationController> controller) { _animationController = controller; }
  void SetSuspension(engine::Ref<Suspension> suspension) { _suspension = suspension; }
  // Speed above which a held penguin hops onto its belly, units/s.
  void SetSpeedingThreshold(float speed) { _speedingThreshold = speed; }
  // Speed below which a sliding penguin on the ground walks again, units/s.
  void SetSlowdownThreshold(float speed) { _slowdownThreshold = speed; }
  // Upward velocity change of the hop, units/s.
  void SetJumpImpulse(float impulse) { _jumpImpulse = impulse; }

  // The current state.
  JumperState State() const { return _state; }
  // Back to Walking: animation reset, a running hop cancelled (its suspension switched back on).
  void Reset();

  void FixedUpdate() override;

 private:
  bool IsInGround() const;
  void Hop();
  void EndHop();

  JumperState _state = JumperState::Walking;
  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<PenguinMovementController> _movement;
  engine::Ref<PenguinAnimationController> _animationController;
  engine::Ref<Suspension> _suspension;
  float _speedingThreshold = 10.0f;
  float _slowdownThreshold = 2.0f;
  float _jumpImpulse = 10.0f;
  engine::Tween _tweener;
};
