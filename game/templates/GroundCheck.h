#pragma once

#include <cstdint>

namespace engine {
class RigidBody;
}

// The grounded test of the joystick-driven bodies.
class GroundCheck {
 public:
  GroundCheck() = delete;

  // True when a line straight down from 0.9 below the body's position to
  // 0.9 + groundedLength below it meets a collider on `layerMask` other than the
  // body's own.
  static bool IsGrounded(engine::RigidBody& body, float groundedLength, std::uint32_t layerMask);
};
