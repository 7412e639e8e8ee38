#pragma once

#include "engine/math/Math.h"

// Bilinear interpolation over a quad.
class QuadraticLerp {
 public:
  QuadraticLerp() = delete;

  // The point at (u, v) of the quad a, b, c, d, with u and v clamped to 0..1:
  // (0, 0) is a, (1, 0) b, (1, 1) c and (0, 1) d.
  static engine::vec3 Lerp(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d, float u, float v);
};
