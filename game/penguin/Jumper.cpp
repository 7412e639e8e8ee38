/*
 * Runs a state machine on physics steps, choosing transitions from body speed, pointer hold and
 * ground contact. Hop starts a timer whose callback, EndHop, leads out of Jump; the later
 * transitions happen in FixedUpdate. The suspension is off while that timer runs, so whatever
 * stops the timer must switch it back on.
 */
#include "game/penguin/Jumper.h"

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/penguin/PenguinAnimationController.h"
#include "game/penguin/PenguinMovementController.h"
#include "game/penguin/Suspension.h"

void Jumper::Reset() {
  if (_animationController) _animationController->Reset();
  _state = JumperState::Walking;
  if (_tweener.IsActive()) {
    // A killed timer does not call EndHop, which would otherwise turn Walking into Jumping a
    // moment later. That leaves the suspension to be restored here.
    _tweener.Kill();
    if (_suspension) _suspension->SetSuspensionEnabled(true);
  }
}

bool Jumper::IsInGround() const {
  return _suspension && _suspension->IsInGround();
}

void Jumper::FixedUpdate() {
  if (!_rigidbody) return;
  const engine::vec3 v = _rigidbody->GetVelocity();
  const float speedSquared = glm::dot(v, v);
  if (_animationController) _animationController->SetSpeed(std::sqrt(speedSquared));

  switch (_state) {
    case JumperState::Walking:
      // Squares are compared: at the default threshold of 10, velocity (6, 0, 9) gives 117 > 100
      // and hops.
      if (_movement && _movement->IsAccelerating() && speedSquared > _speedingThreshold * _speedingThreshold) Hop();
      break;
    case JumperState::Jumping:
      if (IsInGround()) {
        if (_animationController) _animationController->PlaySlide();
        _state = JumperState::Sliding;
      }
      break;
    case JumperState::Sliding:
      // The default limits, 10 to start and 2 to stop, leave a gap that keeps the state from
      // flickering around one speed.
      if (speedSquared < _slowdownThreshold * _slowdownThreshold && IsInGround()) {
        if (_animationController) _animationController->PlayWalking();
        _state = JumperState::Walking;
      }
      break;
    case JumperState::Jump:
    case JumperState::GetHit:
      break;
  }
}

void Jumper::Hop() {
  _state = JumperState::Jump;
  if (_animationController) _animationController->PlayJump();
  if (_suspension) _suspension->SetSuspensionEnabled(false);
  const engine::vec3 up = _movement ? _movement->RoadUp() : engine::Math::Up;
  _rigidbody->AddForce(_jumpImpulse * up, engine::ForceMode::VelocityChange);
  _tweener = GetScene()
                 .GetSystem<engine::TweenSystem>()
                 .DelayedCall(HopSeconds, [this] { EndHop(); })
                 .SetUpdate(engine::UpdateType::Fixed, true)
                 .SetTarget(*this);
}

void Jumper::EndHop() {
  if (_animationController) _animationController->PlaySlide();
  if (_suspension) _suspension->SetSuspensionEnabled(true);
  _state = JumperState::Jumping;
}
