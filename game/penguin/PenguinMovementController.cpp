/*
 * Slide events only store a held flag and the latest slide change; the physics step turns them
 * into motion. That step projects the body onto the road spline, rebuilds the road frame, gathers
 * speed, surface and ground state, and adds the forces MovementForces computes from them. The
 * road's up vector is turned from outside through AdjustRoadUpVector. The slide control must be
 * wired before Awake, the one place that subscribes to its events.
 */
#include "game/penguin/PenguinMovementController.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/input/SlideControl.h"
#include "game/paint/IsOnIceDetector.h"
#include "game/penguin/Suspension.h"

using engine::vec3;
namespace Math = engine::Math;

void PenguinMovementController::SetMovementData(const PenguinData& data) {
  _forwardAccelerationIce = data.forwardAccelerationIce;
  _forwardAccelerationSnow = data.forwardAccelerationSnow;
  _maxForwardVelocityIce = data.maxForwardVelocityIce;
  _maxForwardVelocitySnow = data.maxForwardVelocitySnow;
  _maxHorizontalVelocityIce = data.maxHorizontalVelocityIce;
  _maxHorizontalVelocitySnow = data.maxHorizontalVelocitySnow;
  _slowDownDragZIce = data.slowDownDragZIce;
  _slowDownDragZSnow = data.slowDownDragZSnow;
  _slowDownDragXIce = data.slowDownDragXIce;
  _slowDownDragXSnow = data.slowDownDragXSnow;
}

void PenguinMovementController::AdjustRoadUpVector(vec3 normal) {
  // Each call closes a fifth of the angle that is left, which smooths bumps: 30° off becomes 24°,
  // then 19.2°.
  _roadUp = Math::Slerp(_roadUp, normal, 0.2f);
}

void PenguinMovementController::Awake() {
  _roadUp = Math::Up;
  if (!_slideControl) return;
  _subscriptions[0] = _slideControl->MouseTapEvent.Subscribe([this](float p) { OnMouseTap(p); });
  _subscriptions[1] = _slideControl->MouseMoveEvent.Subscribe([this](float p) { OnMouseMove(p); });
  _subscriptions[2] = _slideControl->MouseReleaseEvent.Subscribe([this](float p) { OnMouseRelease(p); });
}

void PenguinMovementController::OnDestroy() {
  // The slide control may outlive this component; its events must not call into freed memory.
  if (!_slideControl) return;
  // Each id goes back to the event that issued it, so the indices must match those in Awake.
  _slideControl->MouseTapEvent.Unsubscribe(_subscriptions[0]);
  _slideControl->MouseMoveEvent.Unsubscribe(_subscriptions[1]);
  _slideControl->MouseReleaseEvent.Unsubscribe(_subscriptions[2]);
}

void PenguinMovementController::OnMouseTap(float position) {
  _deltaSlide = 0.0f;
  _shouldMove = true;
  // Storing the touch point makes the first move count from here, not from where the last drag
  // ended.
  _previousSlidePosition = position;
}

void PenguinMovementController::OnMouseMove(float position) {
  // The delta replaces the former one: moves from 0.1 to 0.3 to 0.4 leave 0.1.
  _deltaSlide = position - _previousSlidePosition;
  _previousSlidePosition = position;
}

void PenguinMovementController::OnMouseRelease(float position) {
  _deltaSlide = 0.0f;
  _previousSlidePosition = position;
  _shouldMove = false;
}

bool PenguinMovementController::IsOnIce() const {
  return _onIceDetector && _onIceDetector->IsOnIce();
}

bool PenguinMovementController::IsInGround() const {
  return _suspension && _suspension->IsInGround();
}

void PenguinMovementController::FixedUpdate() {
  if (!_rigidbody) return;
  engine::RigidBody& body = *_rigidbody;

  if (_roadSpline) {
    const vec3 position = body.GetPosition();
    const engine::SplineSample sample = _roadSpline->Project(position, 0.0, 1.0);
    // Spline percent 0.3 gives road percent 0.25; the stretches before 0.1 and past 0.9 clamp to 0
    // and 1.
    _roadPercent = std::clamp((static_cast<float>(sample.percent) - RoadStart) / RoadLength, 0.0f, 1.0f);
    _roadForward = sample.forward;
    _roadRight = glm::cross(_roadForward, _roadUp);
    // Height is measured along the spline's up, so sideways distance does not count: 12 units
    // below gives -12 and resets the body, rotation kept.
    if (glm::dot(sample.up, position - sample.position) < -FallDepth) {
      PlaceAtRest(sample.position + ResetHeight * sample.up, nullptr);
    }
  } else {
    _roadRight = glm::cross(_roadForward, _roadUp);
  }

  MovementForces::Input in;
  in.velocity = body.GetVelocity();
  in.roadForward = _roadForward;
  in.roadRight = _roadRight;
  in.deltaSlide = _deltaSlide;
  in.deltaTime = GetScene().GetTime().settings.fixedDeltaTime;
  in.shouldMove = _shouldMove;
  in.onIce = IsOnIce();
  in.inGround = IsInGround();
  if (in.onIce) {
    // Values are matched by position, so both lists must keep the order of the surface's fields.
    in.surface = {_forwardAccelerationIce, _maxForwardVelocityIce, _maxHorizontalVelocityIce, _slowDownDragZIce,
                  _slowDownDragXIce};
  } else {
    in.surface = {_forwardAccelerationSnow, _maxForwardVelocitySnow, _maxHorizontalVelocitySnow, _slowDownDragZSnow,
                  _slowDownDragXSnow};
  }
  const MovementForces forces = MovementForces::Compute(in);
  body.AddForce(forces.velocityChange, engine::ForceMode::VelocityChange);
  body.AddForce(forces.acceleration, engine::ForceMode::Acceleration);
}

void PenguinMovementController::StopMovement() {
  // The slide subscriptions stay in place, so a release during the stop still clears the held
  // flag.
  SetEnabled(false);
  if (_colloder) _colloder->SetEnabled(false);
  if (_rigidbody) {
    _rigidbody->SetVelocity(vec3(0.0f));
    _rigidbody->SetAngularVelocity(vec3(0.0f));
  }
}

void PenguinMovementController::ResetMovement() {
  SetEnabled(true);
  if (_colloder) _colloder->SetEnabled(true);
  if (!_rigidbody || !_roadSpline) return;
  const engine::SplineSample here = _roadSpline->Project(_rigidbody->GetPosition(), 0.0, 1.0);
  // The step back is in spline percent, not road percent: 0.5 becomes 0.45, which moves road
  // percent from 0.5 to about 0.44.
  const engine::SplineSample back = _roadSpline->Evaluate(here.percent - ResetBackPercent);
  const engine::quat rotation = Math::LookRotation(back.forward, back.up);
  PlaceAtRest(back.position + ResetHeight * back.up, &rotation);
}

void PenguinMovementController::PlaceAtRest(vec3 position, const engine::quat* rotation) {
  // Dereferenced unchecked: callers must have made sure that the body exists.
  engine::RigidBody& body = *_rigidbody;
  body.SetPosition(position);
  if (rotation) body.SetRotation(*rotation);
  body.SetVelocity(vec3(0.0f));
  body.SetAngularVelocity(vec3(0.0f));
}
