#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle from `min` (bottom-left) to `max` (top-right).
struct Rect {
  vec2 min{0.0f};
  vec2 max{0.0f};

  vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  vec2 Center() const { return (min + max) * 0.5f; }
  // Edges included.
  bool Contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

}  // namespace engine
