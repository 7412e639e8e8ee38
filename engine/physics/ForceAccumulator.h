#pragma once

#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

namespace engine {

// The forces and torques added to a body during one physics step, summed per
// ForceMode, and the velocities they lead to when the world advances:
//   v ← (v + Σ velocity changes + Σ impulses / m + (Σ accelerations + Σ forces / m + g) · Δt) / (1 + drag · Δt)
//   ω ← (ω + Σ angular velocity changes + I⁻¹ Σ angular impulses + (Σ angular accelerations + I⁻¹ Σ torques) · Δt)
//       / (1 + angularDrag · Δt)
class ForceAccumulator {
 public:
  // Adds a force (world space; units depend on `mode`) to the linear sums.
  void AddForce(vec3 force, ForceMode mode) { _linear.Add(force, mode); }
  // Adds a torque (world space; units depend on `mode`) to the angular sums.
  void AddTorque(vec3 torque, ForceMode mode) { _angular.Add(torque, mode); }

  // Velocity (units/s) after a step of `deltaTime` seconds from `velocity`, for a body
  // of `inverseMass` (1/kg) under `gravity` (units/s²) and `drag` (a rate per second).
  vec3 StepVelocity(vec3 velocity, float inverseMass, vec3 gravity, float drag, float deltaTime) const;
  // Angular velocity (radians/s) after a step of `deltaTime` seconds from
  // `angularVelocity`, with the world-space inverse inertia tensor (1 / (kg · units²))
  // and `angularDrag` (a rate per second). The speed limit is the caller's.
  vec3 StepAngularVelocity(vec3 angularVelocity, const glm::mat3& inverseInertia, float angularDrag,
                           float deltaTime) const;

  // Forgets everything added (after the step that used it).
  void Clear();

 private:
  // One sum per ForceMode.
  struct Sums {
    vec3 force{0.0f};
    vec3 acceleration{0.0f};
    vec3 impulse{0.0f};
    vec3 velocityChange{0.0f};
    void Add(vec3 value, ForceMode mode);
  };

  Sums _linear;
  Sums _angular;
};

}  // namespace engine
