#pragma once

#include <array>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "game/penguin/PenguinData.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine
class PenguinMovementController;
class IsOnIceDetector;
class TrailPainter;

// Keeps a penguin riding on the road like one spring-loaded wheel: every physics step
// it pulls the body toward the road along the road up vector, casts a ray from the
// wheel point down that vector and, on ground, pushes the body with a damped spring
// toward a ride height of 2 units. It keeps the road up vector aligned with the
// ground, publishes the ground flag and hands the ground hits to the on-ice detector
// and the trail painter.
class Suspension : public engine::Component {
 public:
  // Ride height of the wheel point above the ground along the road up vector, units.
  static constexpr float RestHeight = 2.0f;
  // Fraction of the way the wheel view moves toward its target per step.
  static constexpr float WheelViewFollow = 0.3f;
  // Most ground hits one cast considers.
  static constexpr int MaxHits = 3;

  // Wiring of the scene.
  void SetMovementController(engine::Ref<PenguinMovementController> controller) { _movementController = controller; }
  void SetIsOnIceDetector(engine::Ref<IsOnIceDetector> detector) { _isOnIceDetector = detector; }
  void SetRigidBody(engine::Ref<engine::RigidBody> rigidBody) { _rigidBody = rigidBody; }
  void SetWheel(engine::Ref<engine::SceneObject> wheel) { _wheel = wheel; }
  void SetWheelView(engine::Ref<engine::SceneObject> wheelView) { _wheelView = wheelView; }
  void SetPainter(engine::Ref<TrailPainter> painter) { _painter = painter; }

  // Copies centre of mass (given to the body at once), road gravity, spring, damping and ray length.
  void SetSuspensionAndGravityData(const PenguinData& data);
  // Switches the ray and spring work (road gravity goes on either way).
  void SetSuspensionEnabled(bool active) { _isSuspensionActive = active; }
  bool IsSuspensionActive() const { return _isSuspensionActive; }
  // Publishes the last ray's result as the ground flag.
  void CalculateIsInGround() { _isInGround = _isHit; }
  // Switches the whole component off / on, road gravity included.
  void StopSuspension() { SetEnabled(false); }
  void ResetSuspension() { SetEnabled(true); }

  // The last suspension ray found ground (as of the last published step).
  bool IsInGround() const { return _isInGround; }
  // Point of the last nearest ground hit, world units.
  engine::vec3 HitPoint() const { return _hitPoint; }

  // Index of the hit nearest to `origin` among the first `count`; the earlier wins a tie. -1 when count is 0.
  static int NearestHit(const engine::RaycastHit* hits, int count, engine::vec3 origin);
  // Spring and damping acceleration along `up` for a wheel at `origin` over `hitPoint`, units/s².
  static float SpringAcceleration(engine::vec3 origin, engine::vec3 hitPoint, engine::vec3 up, engine::vec3 velocity,
                                  float springFactor, float dampingFactor);

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::vec3 RoadUp() const;
  void CastSuspensionRay(engine::RigidBody& body, engine::vec3 up);
  void MoveWheelViewToward(engine::vec3 localTarget);

  engine::Ref<PenguinMovementController> _movementController;
  engine::Ref<IsOnIceDetector> _isOnIceDetector;
  engine::Ref<engine::RigidBody> _rigidBody;
  engine::Ref<engine::SceneObject> _wheel;
  engine::Ref<engine::SceneObject> _wheelView;
  engine::Ref<TrailPainter> _painter;
  engine::vec3 _centerOfMass{0.0f, -1.0f, 0.0f};
  float _roadGravityFactor = 0.0f;
  float _springFactor = 0.0f;
  float _dampingFactor = 0.0f;
  float _maxDirection = 0.0f;
  std::array<engine::RaycastHit, MaxHits> results{};
  engine::vec3 _initialPosition{0.0f};
  engine::vec3 _hitPoint{0.0f};
  bool _isHit = false;
  bool _isInGround = false;
  bool _isSuspensionActive = true;
};
