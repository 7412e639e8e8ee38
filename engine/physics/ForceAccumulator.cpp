/*
 * Keeps linear and angular sums per ForceMode and works out the velocities they lead to. The step
 * methods leave the sums unchanged, so Clear has to run after a step or the same forces act again
 * in the next one.
 */
#include "engine/physics/ForceAccumulator.h"

namespace engine {

void ForceAccumulator::Sums::Add(vec3 value, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force += value;
      break;
    case ForceMode::Acceleration:
      acceleration += value;
      break;
    case ForceMode::Impulse:
      impulse += value;
      break;
    case ForceMode::VelocityChange:
      velocityChange += value;
      break;
  }
}

vec3 ForceAccumulator::StepVelocity(vec3 velocity, float inverseMass, vec3 gravity, float drag, float deltaTime) const {
  const vec3 acceleration = _linear.acceleration + _linear.force * inverseMass + gravity;
  // Dividing by the drag term slows the body without reversing it, however large a non-negative
  // drag is: 10 units/s with drag 4 over 0.5 s gives 10 / 3.
  return (velocity + _linear.velocityChange + _linear.impulse * inverseMass + acceleration * deltaTime) /
         (1.0f + drag * deltaTime);
}

vec3 ForceAccumulator::StepAngularVelocity(vec3 angularVelocity, const glm::mat3& inverseInertia, float angularDrag,
                                           float deltaTime) const {
  const vec3 angularAcceleration = _angular.acceleration + inverseInertia * _angular.force;
  const vec3 angularChange = _angular.velocityChange + inverseInertia * _angular.impulse;
  return (angularVelocity + angularChange + angularAcceleration * deltaTime) / (1.0f + angularDrag * deltaTime);
}

void ForceAccumulator::Clear() {
  _linear = Sums{};
  _angular = Sums{};
}

}  // namespace engine
