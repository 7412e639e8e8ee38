#include "engine/math/Bounds.h"

#include <algorithm>
#include <limits>

namespace engine {

void Bounds::Encapsulate(vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

bool Bounds::IntersectRay(vec3 origin, vec3 direction, float& distance) const {
  // Slab test: the ray is inside the box between the largest entry and the
  // smallest exit over the three axes.
  float entry = 0.0f;
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    const float d = direction[axis];
    if (d == 0.0f) {
      // Parallel to this pair of faces: inside the slab or never.
      if (o < min[axis] || o > max[axis]) return false;
      continue;
    }
    float t0 = (min[axis] - o) / d;
    float t1 = (max[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    entry = std::max(entry, t0);
    exit = std::min(exit, t1);
    if (entry > exit) return false;
  }
  distance = entry;
  return true;
}

}  // namespace engine
