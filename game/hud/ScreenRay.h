#pragma once

#include "engine/math/Math.h"

// Ray against an axis-aligned box, as the radar needs it.
class ScreenRay {
 public:
  // True when the ray from `origin` along `direction` meets the box (centre, size);
  // `distance` is then the signed distance along the ray to the nearer crossing of
  // the box's boundary, negative when the origin lies inside. A zero direction
  // meets nothing.
  static bool IntersectBox(engine::vec3 origin, engine::vec3 direction, engine::vec3 center, engine::vec3 size,
                           float& distance);
};
