/*
 * Holds the body at ride height with one ray and a damped spring. A step adds road gravity, casts
 * against the road up vector while the ray is switched on, then publishes the ground flag. A hit
 * feeds the detector, the painter, the up vector, the wheel view and the spring in turn; a miss
 * eases the up vector toward world up and ends painting. The up vector itself lives in the
 * movement controller.
 */
#include "game/penguin/Suspension.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/paint/IsOnIceDetector.h"
#include "game/paint/TrailPainter.h"
#include "game/penguin/PenguinMovementController.h"

using engine::vec3;

void Suspension::SetSuspensionAndGravityData(const PenguinData& data) {
  _centerOfMass = data.centerOfMass;
  // The body must be wired first, or the centre of mass is stored without reaching it.
  if (_rigidBody) _rigidBody->SetCenterOfMass(_centerOfMass);
  _roadGravityFactor = data.gravity;
  _springFactor = data.springFactor;
  _dampingFactor = data.dampingFactor;
  _maxDirection = data.maxDirection;
}

void Suspension::Start() {
  if (_wheelView) _initialPosition = _wheelView->GetTransform().GetLocalPosition();
}

vec3 Suspension::RoadUp() const {
  return _movementController ? _movementController->RoadUp() : engine::Math::Up;
}

void Suspension::FixedUpdate() {
  if (!_rigidBody) return;
  engine::RigidBody& body = *_rigidBody;
  const vec3 up = RoadUp();
  // The factor multiplies the up vector, so it must be negative to pull toward the road.
  body.AddForce(_roadGravityFactor * up, engine::ForceMode::Acceleration);
  if (_isSuspensionActive) CastSuspensionRay(body, up);
  CalculateIsInGround();
}

void Suspension::CastSuspensionRay(engine::RigidBody& body, vec3 up) {
  const vec3 origin = _wheel ? _wheel->GetTransform().GetPosition() : GetTransform().GetPosition();
  engine::PhysicsWorld& world = GetScene().GetSystem<engine::PhysicsWorld>();
  const int count =
      world.Raycast(origin, -up, _maxDirection, results.data(), MaxHits, engine::Layers::Mask(engine::Layers::Ground));
  if (count <= 0) {
    if (_movementController) _movementController->AdjustRoadUpVector(engine::Math::Up);
    if (_painter) _painter->EndPaint();
    _isHit = false;
    MoveWheelViewToward(_initialPosition);
    return;
  }

  const engine::RaycastHit& nearest = results[NearestHit(results.data(), count, origin)];
  if (_isOnIceDetector) _isOnIceDetector->Detect(nearest);
  if (_painter) _painter->PaintResult(results.data(), count);
  if (_movementController) _movementController->AdjustRoadUpVector(nearest.normal);
  // Read again because the normal may just have turned the vector; `up` still holds the direction
  // used for the ray.
  const vec3 newUp = RoadUp();
  _isHit = true;
  _hitPoint = nearest.point;
  MoveWheelViewToward(GetTransform().InverseTransformPoint(nearest.point + RestHeight * newUp));

  const float acceleration =
      SpringAcceleration(origin, nearest.point, newUp, body.GetVelocity(), _springFactor, _dampingFactor);
  body.AddForce(acceleration * newUp, engine::ForceMode::Acceleration);
}

void Suspension::MoveWheelViewToward(vec3 localTarget) {
  if (!_wheelView) return;
  engine::Transform& view = _wheelView->GetTransform();
  const vec3 p = view.GetLocalPosition();
  // With a fixed target, an offset of 1 shrinks to 0.7, then 0.49, so the view glides instead of
  // jumping.
  view.SetLocalPosition(p + (localTarget - p) * WheelViewFollow);
}

int Suspension::NearestHit(const engine::RaycastHit* hits, int count, vec3 origin) {
  int best = -1;
  float bestDistance = 0.0f;
  for (int i = 0; i < count; ++i) {
    const vec3 d = hits[i].point - origin;
    // Squared distances rank the hits just as distances would, without a square root.
    const float distance = glm::dot(d, d);
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

float Suspension::SpringAcceleration(vec3 origin, vec3 hitPoint, vec3 up, vec3 velocity, float springFactor,
                                     float dampingFactor) {
  // With a factor of 100, a wheel 1.5 units over the hit gets +50 and one at 2.5 gets -50, so the
  // spring also pulls down.
  const float spring = springFactor * (RestHeight - glm::dot(origin - hitPoint, up));
  const float damping = dampingFactor * -glm::dot(velocity, up);
  return spring + damping;
}
