#include "engine/render/ViewFrustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  _planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool ViewFrustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& plane : _planes) {
    // The box's corner furthest along the plane's normal.
    const vec3 corner(plane.x >= 0.0f ? box.max.x : box.min.x, plane.y >= 0.0f ? box.max.y : box.min.y,
                      plane.z >= 0.0f ? box.max.z : box.min.z);
    if (plane.x * corner.x + plane.y * corner.y + plane.z * corner.z + plane.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
