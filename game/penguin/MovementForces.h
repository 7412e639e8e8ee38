#pragma once

#include "engine/math/Math.h"

// What the road-following movement adds to the penguin's body in one physics step:
// the sum of its velocity changes and of its accelerations (both mass-independent).
// Every term reads the same velocity, the one before this step's additions, so the
// terms can be summed and handed to the body together.
struct MovementForces {
  // Tuning of the surface under the penguin (ice or snow values of PenguinData).
  struct Surface {
    // Push along the road while held, units/s².
    float forwardAcceleration = 0.0f;
    // Limit of the velocity component along the road, units/s.
    float maxForwardVelocity = 0.0f;
    // Limit of the velocity component across the road, units/s.
    float maxHorizontalVelocity = 0.0f;
    // Fraction of the forward component removed per step after release, on the ground.
    float slowDownDragZ = 0.0f;
    // Fraction of the sideways component removed per step after release.
    float slowDownDragX = 0.0f;
  };

  // The state one step works from.
  struct Input {
    // Body velocity before this step's additions, units/s.
    engine::vec3 velocity{0.0f};
    // Road frame at the penguin (unit vectors; right points left of travel in the left-handed world).
    engine::vec3 roadForward{0.0f, 0.0f, 1.0f};
    engine::vec3 roadRight{-1.0f, 0.0f, 0.0f};
    // Difference of the last two slide positions, slide units.
    float deltaSlide = 0.0f;
    // Physics step length, seconds.
    float deltaTime = 0.02f;
    // The pointer is held.
    bool shouldMove = false;
    // Snow adds its extra drag terms.
    bool onIce = false;
    // The suspension reports ground (forward braking after release needs it).
    bool inGround = false;
    Surface surface;
  };

  // Sum of the velocity changes, units/s.
  engine::vec3 velocityChange{0.0f};
  // Sum of the accelerations, units/s².
  engine::vec3 acceleration{0.0f};

  // Drive, steering and braking of one step, then the overall limit along the road diagonal.
  static MovementForces Compute(const Input& input);

  // Overall limit of the velocity component along the road plane's diagonal, units/s.
  static constexpr float MaxDiagonalVelocity = 60.0f;
  // Fractions of the forward and sideways components that snow removes per held step.
  static constexpr float SnowForwardLoss = 0.13f;
  static constexpr float SnowSidewaysLoss = 0.01f;
};
