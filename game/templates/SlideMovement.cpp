/*
 * Slide events set the moving flag and the stored positions; FixedUpdate turns the change in
 * position into a velocity.
 */
#include "game/templates/SlideMovement.h"

#include "engine/scene/Scene.h"

void SlideMovement::Awake() {
  // The control must be set before Awake, or nothing is subscribed.
  if (!_slideControl) return;
  _tapId = _slideControl->MouseTapEvent.Subscribe([this](float s) {
    _shouldMove = true;
    _previousSlidePosition = s;
  });
  _moveId = _slideControl->MouseMoveEvent.Subscribe([this](float s) {
    _previousSlidePosition = _currentSlidePosition;
    _currentSlidePosition = s;
  });
  _releaseId = _slideControl->MouseReleaseEvent.Subscribe([this](float) {
    // FixedUpdate returns early once the flag is off, so the last velocity has to be cleared here.
    _shouldMove = false;
    if (_rigidbody) _rigidbody->SetVelocity(engine::vec3(0.0f));
  });
}

void SlideMovement::OnDestroy() {
  if (!_slideControl) return;
  _slideControl->MouseTapEvent.Unsubscribe(_tapId);
  _slideControl->MouseMoveEvent.Unsubscribe(_moveId);
  _slideControl->MouseReleaseEvent.Unsubscribe(_releaseId);
}

void SlideMovement::FixedUpdate() {
  if (!_shouldMove || !_slideControl || !_rigidbody) return;
  _currentSlidePosition = _slideControl->GetCurrentSlidePosition();
  const float dt = GetScene().GetTime().settings.fixedDeltaTime;
  // A slide from 1.0 to 1.1 in a 0.02 s step gives velocity 5, which covers 0.1 in that step.
  _rigidbody->SetVelocity(engine::Math::Right * ((_currentSlidePosition - _previousSlidePosition) / dt));
  _previousSlidePosition = _currentSlidePosition;
}
