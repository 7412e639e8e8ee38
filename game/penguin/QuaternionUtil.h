#pragma once

#include "engine/math/Math.h"

// Rotation helpers shared by the balancing components.
class QuaternionUtil {
 public:
  // World-space rotation that turns `from` into `to` the short way: `from` is moved
  // into `to`'s hemisphere first, so the result has w >= 0 (angle 0..180°).
  static engine::quat ShortestRotation(engine::quat to, engine::quat from);
};
