/*
 * Measures a speed each frame and passes it to the animator, while the Play methods fire triggers;
 * without an animator the speed is still computed.
 */
#include "game/templates/HumanoidAnimationController.h"

#include "engine/scene/Scene.h"

void HumanoidAnimationController::Awake() {
  _animator = GetComponent<engine::Animator>();
  // Seeds the first measurement, so the first frame does not count the distance from the origin.
  _previousPosition = GetTransform().GetPosition();
}

void HumanoidAnimationController::Update() {
  if (_body) {
    _speed = glm::length(_body->GetVelocity());
  } else {
    const float dt = GetScene().GetTime().deltaTime;
    // Moving 0.1 units in 0.02 s gives a speed of 5.
    const engine::vec3 position = GetTransform().GetPosition();
    // A paused frame (no time passed) keeps the last speed instead of dividing by zero.
    if (dt > 0.0f) _speed = glm::distance(_previousPosition, position) / dt;
    // Stored on paused frames too, so a move made during a pause does not show up as speed later.
    _previousPosition = position;
  }
  if (_animator) _animator->SetFloat(SpeedId, _speed);
}

void HumanoidAnimationController::PlayDancing() {
  if (_animator) _animator->SetTrigger(DancingId);
}

void HumanoidAnimationController::PlayDeath() {
  if (_animator) _animator->SetTrigger(DeathId);
}

void HumanoidAnimationController::PlayIdle() {
  if (_animator) _animator->SetTrigger(MovingId);
}
