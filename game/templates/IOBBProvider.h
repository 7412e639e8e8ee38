#pragma once

#include "game/templates/OrientedBoundingBox.h"

// Anything that can describe itself as an oriented bounding box.
class IOBBProvider {
 public:
  virtual ~IOBBProvider() = default;
  // The box this provider stands for.
  virtual OrientedBoundingBox GetOBB() const = 0;
};
