/*
 * Both queries project the offset from the box centre onto the box's three world-space axes and
 * compare each projection with half the edge length. This needs a unit orientation, so that the
 * turned axes keep length 1 and the projections are true distances.
 */
#include "game/templates/OrientedBoundingBoxExtension.h"

#include <glm/glm.hpp>

namespace {
const engine::vec3 kAxes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
}  // namespace

bool OrientedBoundingBoxExtension::Contains(const OrientedBoundingBox& obb, engine::vec3 point) {
  const engine::vec3 offset = point - obb.center;
  for (int k = 0; k < 3; ++k) {
    const engine::vec3 axis = obb.orientation * kAxes[k];
    const float d = glm::dot(offset, axis);
    const float half = obb.size[k] / 2.0f;
    // One axis outside its range is enough to reject the point.
    if (d > half || d < -half) return false;
  }
  return true;
}

engine::vec3 OrientedBoundingBoxExtension::ClosestPoint(const OrientedBoundingBox& obb, engine::vec3 point) {
  const engine::vec3 offset = point - obb.center;
  engine::vec3 result = obb.center;
  for (int k = 0; k < 3; ++k) {
    const engine::vec3 axis = obb.orientation * kAxes[k];
    const float half = obb.size[k] / 2.0f;
    const float d = glm::dot(offset, axis);
    // Clamping each axis separately gives the nearest point: with an edge length of 4, a
    // projection of 3 becomes 2 and one of 1 stays 1.
    result += axis * (d < -half ? -half : (d > half ? half : d));
  }
  return result;
}
