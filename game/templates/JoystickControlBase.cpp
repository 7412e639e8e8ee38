/*
 * Turns pointer events into stick state and passes them on. Tap and release both recentre the
 * stick with no deflection; a move stores the position, lets the derived Deflect measure it, then
 * drags the centre if needed. Listeners run last and therefore read the updated state.
 */
#include "game/templates/JoystickControlBase.h"

void JoystickControlBase::Awake() {
  _direction = engine::vec3(0.0f);
  _arrowVector = engine::vec3(0.0f);
  if (!_inputController) return;
  _tapId = _inputController->MouseTapEvent.Subscribe([this](engine::vec3 p) { OnTap(p); });
  _moveId = _inputController->MouseMoveEvent.Subscribe([this](engine::vec3 p) { OnMove(p); });
  _releaseId = _inputController->MouseReleaseEvent.Subscribe([this](engine::vec3 p) { OnRelease(p); });
}

void JoystickControlBase::OnDestroy() {
  // The handlers capture this, so they are removed before the component goes away.
  if (!_inputController) return;
  _inputController->MouseTapEvent.Unsubscribe(_tapId);
  _inputController->MouseMoveEvent.Unsubscribe(_moveId);
  _inputController->MouseReleaseEvent.Unsubscribe(_releaseId);
}

void JoystickControlBase::UpdateBasePosition() {
  // With radius 1.25, centre x = 0 and the finger at x = 3, the centre moves to 1.75.
  _basePosition = _currentPosition - engine::Math::Normalized(_arrowVector) * _maxDistance;
}

void JoystickControlBase::Recentre(engine::vec3 position) {
  _currentPosition = position;
  _direction = engine::vec3(0.0f);
  _arrowVector = engine::vec3(0.0f);
  // The deflection must already be zero here, so that the centre lands exactly on the position.
  UpdateBasePosition();
}

void JoystickControlBase::OnTap(engine::vec3 position) {
  Recentre(position);
  MouseTapEvent.Raise(position);
}

void JoystickControlBase::OnMove(engine::vec3 position) {
  _currentPosition = position;
  Deflect(position);
  // Beyond the rim the centre is dragged to the rim's distance behind the finger;
  // this frame's deflection stays as measured.
  if (glm::length(_arrowVector) > _maxDistance) UpdateBasePosition();
  MouseMoveEvent.Raise(position);
}

void JoystickControlBase::OnRelease(engine::vec3 position) {
  Recentre(position);
  MouseReleaseEvent.Raise(position);
}
