/*
 * Turns a curve and its settings into a grid of vertices, then joins neighbouring rows with
 * triangles. Settings are first forced into usable ranges, so the loops can divide by the row and
 * column counts without checking for zero. The index loop relies on the order in which the vertex
 * loop pushes: row by row, left to right.
 */
#include "engine/spline/SplineMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// More rows than any road needs; keeps a bad row length from exhausting memory.
constexpr int MaximumRows = 100000;

}  // namespace

Mesh SplineMeshBuilder::Build(const SplineCurve& worldCurve, const Settings& settings, const glm::mat4& worldToLocal) {
  Mesh mesh;
  if (worldCurve.PointCount() == 0) return mesh;
  double from = std::clamp(settings.from, 0.0, 1.0);
  double to = std::clamp(settings.to, 0.0, 1.0);
  if (from > to) std::swap(from, to);

  const double length = worldCurve.CalculateLength(from, to);
  const double rowLength = std::isfinite(settings.rowLength) ? std::max(1e-3, double(settings.rowLength)) : 1.0;
  // Rounding up keeps the spacing at or below the target: a length of 25 with a row length of 10
  // gives 3 rows about 8.33 apart. Zero length still gives one row of quads.
  const int rows = std::clamp(static_cast<int>(std::ceil(length / rowLength)), 1, MaximumRows);
  const int columns = std::clamp(settings.columns, 1, 1024);
  const float width = std::isfinite(settings.width) ? settings.width : 0.0f;
  // The inverse transpose keeps normals perpendicular to the surface when the object is scaled
  // unevenly.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(worldToLocal)));

  // Quads need one more line of vertices each way: 3 rows by 2 columns take 4 * 3 = 12. At both
  // upper limits this is 102,501,025, which still fits a 32-bit index.
  const std::size_t vertexCount = static_cast<std::size_t>(rows + 1) * (columns + 1);
  mesh.positions.reserve(vertexCount);
  mesh.normals.reserve(vertexCount);
  mesh.uvs.reserve(vertexCount);
  for (int r = 0; r <= rows; ++r) {
    const double v = static_cast<double>(r) / rows;
    const SplineSample sample = worldCurve.Evaluate(from + (to - from) * v);
    const vec3 right = sample.Right();
    const vec3 normal = Math::Normalized(normalMatrix * sample.up);
    for (int c = 0; c <= columns; ++c) {
      const float u = static_cast<float>(c) / columns;
      // With width 10, u = 0 lies 5 units to the left of the curve and u = 1 lies 5 to the right.
      const vec3 world = sample.position + right * ((u - 0.5f) * width);
      mesh.positions.push_back(vec3(worldToLocal * vec4(world, 1.0f)));
      mesh.normals.push_back(normal);
      mesh.uvs.push_back(vec2(u, static_cast<float>(v)));
    }
  }

  // Two triangles per quad, clockwise seen from the up side: back-left, front-left,
  // back-right, then back-right, front-left, front-right.
  mesh.indices.reserve(static_cast<std::size_t>(rows) * columns * 6);
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // With one column the stride is 2, so the quad at r = 1 uses 2 and 3 at the back and 4 and 5
      // at the front.
      const std::uint32_t backLeft = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
      const std::uint32_t backRight = backLeft + 1;
      const std::uint32_t frontLeft = backLeft + stride;
      const std::uint32_t frontRight = frontLeft + 1;
      mesh.indices.insert(mesh.indices.end(), {backLeft, frontLeft, backRight, backRight, frontLeft, frontRight});
    }
  }
  mesh.RecalculateBounds();
  return mesh;
}

}  // namespace engine
