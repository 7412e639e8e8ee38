/*
 * Subscribes to an input source in Awake, scales one axis of each position it reports and raises
 * the result as a float, until OnDestroy unsubscribes.
 */
#include "game/input/SlideControl.h"

float SlideControl::GetCurrentSlidePosition() const {
  return _inputController ? ToSlidePosition(_inputController->GetWorldPosition()) : 0.0f;
}

void SlideControl::Awake() {
  if (!_inputController) return;
  // The handlers capture this, and the ids belong to this source: it must still be the one set
  // when OnDestroy unsubscribes.
  _tapId = _inputController->MouseTapEvent.Subscribe([this](engine::vec3 p) { OnTap(p); });
  _moveId = _inputController->MouseMoveEvent.Subscribe([this](engine::vec3 p) { OnMove(p); });
  _releaseId = _inputController->MouseReleaseEvent.Subscribe([this](engine::vec3 p) { OnRelease(p); });
}

void SlideControl::OnDestroy() {
  // The source may outlive this component; its events must not call into freed memory.
  if (!_inputController) return;
  _inputController->MouseTapEvent.Unsubscribe(_tapId);
  _inputController->MouseMoveEvent.Unsubscribe(_moveId);
  _inputController->MouseReleaseEvent.Unsubscribe(_releaseId);
}

// With sensitivity 2, position (3, 0, 5) gives 6 horizontally and 10 vertically.
float SlideControl::ToSlidePosition(engine::vec3 position) const {
  return _sensitivity * (_isHorizontalSlide ? position.x : position.z);
}
