#pragma once

#include "engine/math/Math.h"

// Rotation helper of the template components.
class ShortestRotation {
 public:
  ShortestRotation() = delete;

  // World-space rotation that turns `from` into `to` the short way: `from` is moved
  // into `to`'s hemisphere first, so the result turns by 0..180 degrees.
  static engine::quat Between(engine::quat to, engine::quat from);
};
