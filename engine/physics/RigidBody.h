#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ForceAccumulator.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidBodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidBodyConstraints set, RigidBodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

// A simulated body: the object's transform follows it after every physics step, and
// setting the transform moves it. Colliders on its object and child objects give it
// its shape. It takes part in physics while it is enabled and its object is active.
//
// One physics step of length Δt, for a body that is not kinematic:
//   v ← (v + Σ velocity changes + Σ impulses / m + (Σ accelerations + Σ forces / m + g) · Δt) / (1 + drag · Δt)
//   ω ← (ω + Σ angular velocity changes + I⁻¹ Σ angular impulses + (Σ angular accelerations + I⁻¹ Σ torques) · Δt)
//       / (1 + angularDrag · Δt), then |ω| is limited to the maximum angular velocity;
// then contacts are solved and the pose integrated. Everything added during a step
// takes effect together when the world advances, so GetVelocity never includes it.
// Bodies never fall asleep.
class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  // Mass in kilograms (> 0; default 1).
  float GetMass() const { return _mass; }
  void SetMass(float mass);
  // Linear drag, a rate per second (see the class comment). A drag of 25 with 0.02 s
  // steps keeps (1/1.5)^50 ≈ 2e-9 of a speed after one second.
  float GetDrag() const { return _drag; }
  void SetDrag(float drag);
  // Angular drag, a rate per second on the angular velocity (default 0.05).
  float GetAngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  // Whether the world's gravity accelerates the body (default true).
  bool GetUseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
  // A kinematic body ignores forces and gravity and is moved only by its pose
  // (MovePosition / MoveRotation give it a velocity that pushes other bodies).
  bool IsKinematic() const { return _kinematic; }
  void SetKinematic(bool kinematic);
  // Centre of mass in the body's local frame, units (default the origin). The body
  // turns about it and gravity acts at it; the pose is kept when it changes.
  vec3 GetCenterOfMass() const { return _centerOfMass; }
  void SetCenterOfMass(vec3 localCenter);
  // Centre of mass in world space.
  vec3 GetWorldCenterOfMass() const;
  // Diagonal inertia tensor about the centre of mass in the body frame, kg · units²,
  // computed from the solid colliders (parallel-axis terms for their offsets).
  vec3 GetInertiaTensor() const { return _inertia; }
  // Largest angular speed, radians per second (default 7).
  float GetMaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  // Frozen world axes of movement and rotation.
  RigidBodyConstraints GetConstraints() const { return _constraints; }
  void SetConstraints(RigidBodyConstraints constraints);

  // Velocity of the centre of mass, units per second.
  vec3 GetVelocity() const;
  void SetVelocity(vec3 velocity);
  // Angular velocity in world space, radians per second.
  vec3 GetAngularVelocity() const;
  void SetAngularVelocity(vec3 angularVelocity);
  // Velocity of a world point moving with the body, units per second.
  vec3 GetPointVelocity(vec3 worldPoint) const;

  // Collects a force (world space) that takes effect when the world next advances.
  void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
  // Collects a torque (world space) that takes effect when the world next advances.
  void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);

  // Pose of the body's origin in world space.
  vec3 GetPosition() const;
  quat GetRotation() const;
  // Put the body there at once (transform included), keeping its velocity.
  void SetPosition(vec3 position);
  void SetRotation(quat rotation);
  // Move the body there at the next step; a kinematic body sweeps there and pushes others.
  void MovePosition(vec3 position);
  void MoveRotation(quat rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class ContactTracker;
  friend class CollisionRules;
  friend class RaycastQuery;

  btRigidBody& EnsureBody();
  bool IsInWorld() const { return _world != nullptr; }
  // Dynamic: not kinematic (it has mass and answers forces and contacts).
  bool IsDynamic() const { return !_kinematic; }
  bool Refuse(std::string_view what, bool finite);
  void ApplyPoseNow(vec3 position, quat rotation);

  // World-internal steps.
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  void UpdateChildPose(Collider& collider);
  void RebuildShape();
  // Chooses the Bullet shape, mass properties and broadphase entry after the compound changed.
  void ShapeChanged();
  void UpdateMassProperties();
  void SyncFromTransform();
  void PrepareStep(float deltaTime, vec3 gravity);
  void FinishStep();
  // The solid collider of a compound child index; `localPoint` (in the Bullet body
  // frame) picks the nearest child when the index is unknown.
  Collider* ChildCollider(int index, vec3 localPoint) const;
  std::uint32_t SolidLayerBits() const;

  PhysicsWorld* _world = nullptr;
  std::uint32_t _serial = 0;
  // The solid colliders at their poses; it is also the body's Bullet shape, unless
  // `_placedShape` (one convex collider) stands in for it.
  std::unique_ptr<btCompoundShape> _compound;
  std::unique_ptr<btCollisionShape> _placedShape;
  std::unique_ptr<btRigidBody> _body;
  std::vector<Collider*> _solidColliders;  // compound children, in order
  std::vector<Collider*> _followers;       // trigger colliders that move with the body

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _kinematic = false;
  vec3 _centerOfMass{0.0f};
  vec3 _inertia{0.1f};
  float _maxAngularVelocity = 7.0f;
  RigidBodyConstraints _constraints = RigidBodyConstraints::None;

  // Additions collected during the step.
  ForceAccumulator _added;
  // MovePosition / MoveRotation targets for the next step.
  bool _hasMovePosition = false;
  bool _hasMoveRotation = false;
  vec3 _movePosition{0.0f};
  quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
