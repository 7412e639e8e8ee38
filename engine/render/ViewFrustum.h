#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"

namespace engine {

// The six planes of a camera's view volume, for skipping renderers that lie wholly
// outside it. Conservative: a box that merely touches the volume counts as inside.
class ViewFrustum {
 public:
  // From a projection x view matrix whose clip volume is -w..w on every axis.
  explicit ViewFrustum(const glm::mat4& viewProjection);

  // Whether any part of a world-space box may be inside the view.
  bool Intersects(const Bounds& box) const;

 private:
  // Each plane as (normal, distance): a point p is inside when dot(normal, p) + distance >= 0.
  std::array<glm::vec4, 6> _planes;
};

}  // namespace engine
