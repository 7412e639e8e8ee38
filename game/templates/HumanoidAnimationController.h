#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

// Drives a humanoid character's animator: the float "Speed" every frame (the body's
// speed, or without a body the object's own movement per second), and the
// triggers "Dancing", "Death" and "Moving" on request.
class HumanoidAnimationController : public engine::Component {
 public:
  // Optional: the body whose speed is read.
  void SetBody(engine::Ref<engine::RigidBody> body) { _body = body; }

  void PlayDancing();
  void PlayDeath();
  // Back to moving (the "Moving" trigger).
  void PlayIdle();
  // The last computed speed, units per second.
  float GetSpeed() const { return _speed; }

  void Awake() override;
  void Update() override;

 private:
  static constexpr int DancingId = engine::Animator::StringToHash("Dancing");
  static constexpr int DeathId = engine::Animator::StringToHash("Death");
  static constexpr int MovingId = engine::Animator::StringToHash("Moving");
  static constexpr int SpeedId = engine::Animator::StringToHash("Speed");

  engine::Ref<engine::RigidBody> _body;
  float _speed = 0.0f;
  engine::Ref<engine::Animator> _animator;
  engine::vec3 _previousPosition{0.0f};
};
