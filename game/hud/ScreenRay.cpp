/*
 * Intersects the spans of distance in which the line lies between each pair of opposite faces; if
 * a common span remains, its start is the answer.
 */
#include "game/hud/ScreenRay.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool ScreenRay::IntersectBox(engine::vec3 origin, engine::vec3 direction, engine::vec3 center, engine::vec3 size,
                             float& distance) {
  if (direction == engine::vec3(0.0f)) return false;
  const engine::vec3 min = center - size * 0.5f, max = center + size * 0.5f;
  // Starts unbounded on both sides, not at zero, so that an entry point behind the origin survives
  // as a negative distance.
  float near = -std::numeric_limits<float>::infinity();
  float far = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(direction[axis]) < 1e-12f) {
      // Parallel to this pair of faces: inside the slab or never.
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
      continue;
    }
    float t1 = (min[axis] - origin[axis]) / direction[axis];
    float t2 = (max[axis] - origin[axis]) / direction[axis];
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
  }
  if (near > far || far < 0.0f) return false;
  distance = near;
  return true;
}
