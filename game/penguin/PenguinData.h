#pragma once

#include "engine/math/Math.h"

// One tuning set of a penguin (a content file in content/penguins/). Every penguin
// has three: before the race, during the race and after the finish. Defaults are
// those of a new, untuned set.
struct PenguinData {
  // Movement: forward acceleration while the pointer is held, units/s².
  float forwardAccelerationIce = 0.0f;
  float forwardAccelerationSnow = 0.0f;
  // Movement: limit of the velocity component along the road, units/s.
  float maxForwardVelocityIce = 0.0f;
  float maxForwardVelocitySnow = 0.0f;
  // Movement: limit of the velocity component across the road, units/s.
  float maxHorizontalVelocityIce = 0.0f;
  float maxHorizontalVelocitySnow = 0.0f;
  // Movement: fraction of the forward component removed per physics step after release, on the ground.
  float slowDownDragZIce = 0.0f;
  float slowDownDragZSnow = 0.0f;
  // Movement: fraction of the sideways component removed per physics step after release.
  float slowDownDragXIce = 0.0f;
  float slowDownDragXSnow = 0.0f;
  // Road gravity: acceleration along the road up vector, units/s² (negative pulls onto the road).
  float gravity = 0.0f;
  // Suspension: the rigid body's centre of mass, body-local units.
  engine::vec3 centerOfMass{0.0f, -1.0f, 0.0f};
  // Suspension: spring stiffness, acceleration per unit of compression.
  float springFactor = 0.0f;
  // Suspension: damping, acceleration per unit/s along the road up vector.
  float dampingFactor = 0.0f;
  // Suspension: length of the suspension ray, units (designer range 0..5).
  float maxDirection = 0.0f;
  // Keep-upright: angular acceleration per radian of deviation.
  float springStrength = 25.0f;
  // Keep-upright: angular acceleration per rad/s of angular velocity, opposing it.
  float springDamper = 1.0f;
};
