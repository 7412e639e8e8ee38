#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/spline/SplineCurve.h"

namespace engine {

// Builds a flat road strip along a clip range of a curve: rows of vertices across the
// road at equal arc-length steps, u across the road 0..1 (0 on the left edge, 1 on the
// right edge, seen in the direction of travel), v along it 0..1 from `from` to `to`,
// normals along the curve's up, triangles clockwise seen from above (the up side).
class SplineMeshBuilder {
 public:
  struct Settings {
    // Clip range, percents of the curve (swapped when from > to, clamped to 0..1).
    double from = 0.0;
    double to = 1.0;
    // Road width, world units.
    float width = 10.0f;
    // Target spacing of the rows along the road, world units (at least one quad is built).
    float rowLength = 1.0f;
    // Quads across the road (at least 1).
    int columns = 1;
  };

  // The mesh for `settings` over `worldCurve`, with vertices mapped by `worldToLocal`
  // into the space of the object that will show it. A curve without points gives an empty mesh.
  static Mesh Build(const SplineCurve& worldCurve, const Settings& settings,
                    const glm::mat4& worldToLocal = glm::mat4(1.0f));
};

}  // namespace engine
