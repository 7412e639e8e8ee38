#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/input/AbstractInputController.h"

// What the floating joystick and the on-screen-widget control share: they listen to
// an input source's tap, move and release (camera-space points: x right, z up,
// y 0), keep a stick centre and a deflection from it, and raise the source's
// events again after updating, with the same position. The control's turn of the
// deflection into a world direction is left to the derived class.
class JoystickControlBase : public engine::Component {
 public:
  // The source's events, raised after the stick has been updated.
  engine::Event<engine::vec3> MouseTapEvent;
  engine::Event<engine::vec3> MouseMoveEvent;
  engine::Event<engine::vec3> MouseReleaseEvent;

  // The pointer source; set before the creation step.
  void SetInputController(engine::Ref<AbstractInputController> inputController) { _inputController = inputController; }
  // Radius of the stick and dead zone, camera-space units.
  void SetDistances(float maxDistance, float minDistance) {
    _maxDistance = maxDistance;
    _minDistance = minDistance;
  }

  // Unit world direction of the deflection.
  engine::vec3 Direction() const { return _direction; }
  // Deflection from the stick's centre to the finger, camera space, y = 0.
  engine::vec3 ArrowVector() const { return _arrowVector; }
  // Deflection length over the stick radius (may exceed 1 in the frame the centre is dragged).
  float DistanceFactor() const { return glm::length(_arrowVector) / _maxDistance; }
  // The deflection is outside the dead zone.
  bool HasMoved() const { return glm::dot(_arrowVector, _arrowVector) > _minDistance * _minDistance; }
  // The stick's centre, camera space.
  engine::vec3 BasePosition() const { return _basePosition; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Computes the deflection and direction for a held pointer at `position`.
  virtual void Deflect(engine::vec3 position) = 0;
  // The centre = the current position minus the normalized deflection times the radius.
  void UpdateBasePosition();

  engine::Ref<AbstractInputController> _inputController;
  float _maxDistance = 1.25f;
  float _minDistance = 0.1f;
  engine::vec3 _arrowVector{0.0f};
  engine::vec3 _direction{0.0f};
  engine::vec3 _basePosition{0.0f};
  engine::vec3 _currentPosition{0.0f};

 private:
  void OnTap(engine::vec3 position);
  void OnMove(engine::vec3 position);
  void OnRelease(engine::vec3 position);
  void Recentre(engine::vec3 position);

  engine::SubscriptionId _tapId = 0;
  engine::SubscriptionId _moveId = 0;
  engine::SubscriptionId _releaseId = 0;
};
