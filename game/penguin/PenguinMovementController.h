#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/penguin/MovementForces.h"
#include "game/penguin/PenguinData.h"

namespace engine {
class RigidBody;
class Collider;
class Spline;
}  // namespace engine
class SlideControl;
class Suspension;
class IsOnIceDetector;

// Moves one penguin down the road: every physics step it finds the penguin on the
// road spline (road percent and road frame), pushes it forward while its pointer is
// held, turns slide deltas into sideways velocity, brakes it after release, limits
// it per surface (ice or snow, from the on-ice detector) and puts it back above the
// road after a fall. The same component serves the player and the bots.
class PenguinMovementController : public engine::Component {
 public:
  // Spline percents mapped onto road percent 0..1: [RoadStart, RoadStart + RoadLength].
  static constexpr float RoadStart = 0.1f;
  // 0.9f - 0.1f in single precision: the float just below 0.8.
  static constexpr float RoadLength = 0.79999995f;
  // Depth below the spline point (along its up) past which the body is put back, units.
  static constexpr float FallDepth = 10.0f;
  // Height above the spline point at which a fallen or crashed body is put back, units.
  static constexpr float ResetHeight = 5.0f;
  // How far back along the spline a crashed penguin restarts: the double value of 0.05f.
  static constexpr double ResetBackPercent = static_cast<double>(0.05f);

  // Wiring of the scene.
  void SetSlideControl(engine::Ref<SlideControl> slideControl) { _slideControl = slideControl; }
  void SetRigidbody(engine::Ref<engine::RigidBody> rigidbody) { _rigidbody = rigidbody; }
  void SetSuspension(engine::Ref<Suspension> suspension) { _suspension = suspension; }
  void SetOnIceDetector(engine::Ref<IsOnIceDetector> onIceDetector) { _onIceDetector = onIceDetector; }
  void SetCollider(engine::Ref<engine::Collider> collider) { _colloder = collider; }

  // The road spline of the current level; set when a level has loaded.
  void SetRoadSpline(engine::Ref<engine::Spline> roadSpline) { _roadSpline = roadSpline; }
  engine::Spline* GetRoadSpline() const { return _roadSpline.Get(); }
  // Copies the ten movement values of a tuning set.
  void SetMovementData(const PenguinData& data);
  // Turns the road up vector 20 % of the way toward `normal` (spherical interpolation).
  void AdjustRoadUpVector(engine::vec3 normal);
  // Movement off, collider off, body at rest (a crash into snow ground).
  void StopMovement();
  // Back on the road slightly behind the current spot, 5 units up, at rest; movement and collider on.
  void ResetMovement();

  // True from a tap until the release.
  bool IsAccelerating() const { return _shouldMove; }
  // The road's forward direction at the penguin (unit), refreshed every physics step.
  engine::vec3 RoadForward() const { return _roadForward; }
  // The smoothed ground normal (unit).
  engine::vec3 RoadUp() const { return _roadUp; }
  // RoadForward × RoadUp: points to the left of travel in the left-handed world.
  engine::vec3 RoadRight() const { return _roadRight; }
  // The penguin's progress along the road, 0..1.
  float RoadPercent() const { return _roadPercent; }
  // Difference between the last two slide positions, slide units.
  float DeltaSlide() const { return _deltaSlide; }

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void OnMouseTap(float position);
  void OnMouseMove(float position);
  void OnMouseRelease(float position);
  bool IsOnIce() const;
  bool IsInGround() const;
  // Moves the body to `position` with `rotation` (keeps it when null) and stops it.
  void PlaceAtRest(engine::vec3 position, const engine::quat* rotation);

  engine::Ref<SlideControl> _slideControl;
  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<Suspension> _suspension;
  engine::Ref<IsOnIceDetector> _onIceDetector;
  engine::Ref<engine::Collider> _colloder;
  float _forwardAccelerationIce = 0.0f;
  float _forwardAccelerationSnow = 0.0f;
  float _maxForwardVelocityIce = 0.0f;
  float _maxForwardVelocitySnow = 0.0f;
  float _maxHorizontalVelocityIce = 0.0f;
  float _maxHorizontalVelocitySnow = 0.0f;
  float _slowDownDragZIce = 0.0f;
  float _slowDownDragZSnow = 0.0f;
  float _slowDownDragXIce = 0.0f;
  float _slowDownDragXSnow = 0.0f;
  bool _shouldMove = false;
  engine::Ref<engine::Spline> _roadSpline;
  engine::vec3 _roadForward{0.0f, 0.0f, 1.0f};
  engine::vec3 _roadUp{0.0f, 1.0f, 0.0f};
  engine::vec3 _roadRight{-1.0f, 0.0f, 0.0f};
  float _roadPercent = 0.0f;
  float _previousSlidePosition = 0.0f;
  float _deltaSlide = 0.0f;
  engine::SubscriptionId _subscriptions[3] = {0, 0, 0};
};
