#pragma once

#include "engine/math/Math.h"

// A box turned in the world: centre, full edge lengths along its own axes, and the
// rotation from its local axes to world axes.
struct OrientedBoundingBox {
  // Turns the box's local axes into world axes.
  engine::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
  // World centre.
  engine::vec3 center{0.0f};
  // Full edge lengths along the local x, y and z axes, world units.
  engine::vec3 size{0.0f};
};
