#pragma once

#include "engine/math/Math.h"

namespace engine {

// A point on a spline, in world space: position, unit forward (the direction of travel),
// unit up (the control points' up, made perpendicular to forward) and the percent
// (0 at the first point, 1 at the last, uniform in arc length) where it lies.
struct SplineSample {
  vec3 position{0.0f};
  vec3 forward{0.0f, 0.0f, 1.0f};
  vec3 up{0.0f, 1.0f, 0.0f};
  double percent = 0.0;

  // Unit vector to the right of the direction of travel (left-handed: up x forward).
  vec3 Right() const { return glm::cross(up, forward); }
};

}  // namespace engine
