#pragma once

#include "engine/math/Math.h"

namespace engine {

// One control point of a spline, in the spline object's local space: the curve passes
// through `position`; `up` is the road's up direction there (need not be unit length).
struct SplinePoint {
  vec3 position{0.0f};
  vec3 up{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
