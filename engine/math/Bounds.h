#pragma once

#include "engine/math/Math.h"

namespace engine {

// Axis-aligned box, world or local units.
struct Bounds {
  vec3 min{0.0f};
  vec3 max{0.0f};

  vec3 Center() const { return (min + max) * 0.5f; }
  vec3 Size() const { return max - min; }
  vec3 Extents() const { return (max - min) * 0.5f; }
  bool Contains(vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  // Grows the box to hold `point`.
  void Encapsulate(vec3 point);

  // Where the ray from `origin` along `direction` (any non-zero length) first meets
  // the box: true with `distance` in units of the direction's length (0 when the
  // origin is inside), false when it misses or the box lies behind the origin. A
  // zero direction hits only when the origin is inside.
  bool IntersectRay(vec3 origin, vec3 direction, float& distance) const;
};

}  // namespace engine
