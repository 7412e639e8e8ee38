#pragma once

#include "engine/math/Math.h"
#include "game/templates/OrientedBoundingBox.h"

// Queries on oriented bounding boxes.
class OrientedBoundingBoxExtension {
 public:
  OrientedBoundingBoxExtension() = delete;

  // Whether the world point lies in the box; points on a face count as inside.
  static bool Contains(const OrientedBoundingBox& obb, engine::vec3 point);
  // The point of the box nearest to the world point; the point itself when inside.
  static engine::vec3 ClosestPoint(const OrientedBoundingBox& obb, engine::vec3 point);
};
