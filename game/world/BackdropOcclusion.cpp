/*
 * Turns triangles into a grid of directions seen from the origin, then tests other triangles
 * against that grid. AddOccluders samples its triangles into _nearest and ends by rebuilding
 * _hidden, the only array Hides reads; RemoveHidden asks Hides about each triangle in its range
 * and then compacts the mesh. Occluders must therefore be added first: until then each cell is
 * infinitely far and hides nothing. Further AddOccluders calls add to the same map, since a stored
 * distance can only shrink.
 */
#include "game/world/BackdropOcclusion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

using engine::vec3;

namespace {

constexpr float kRadToDeg = 57.2957795f;
// Cells round a point's own that must be covered too, and how much nearer (world
// units) the occluder must be.
constexpr int kMargin = 1;
constexpr float kDepthMargin = 2.0f;

}  // namespace

// Infinity stands for a direction with no occluder. The defaults give 360 columns and 90 rows.
// _hidden copies _nearest, so it must stay declared after it.
BackdropOcclusion::BackdropOcclusion(float cellDegrees, float lowestDegrees, float highestDegrees)
    : _cell(cellDegrees),
      _lowest(lowestDegrees),
      _columns(static_cast<int>(std::ceil(360.0f / cellDegrees))),
      _rows(static_cast<int>(std::ceil((highestDegrees - lowestDegrees) / cellDegrees))),
      _nearest(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows),
               std::numeric_limits<float>::infinity()),
      _hidden(_nearest) {}

int BackdropOcclusion::Cell(vec3 p) const {
  float azimuth = std::atan2(p.x, p.z) * kRadToDeg;
  if (azimuth < 0.0f) azimuth += 360.0f;
  const float elevation = std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z)) * kRadToDeg;
  // floor, not a plain cast: with a lowest elevation of -30 and 1 degree cells, -30.5 gives row -1
  // and is rejected, where truncation would put it in row 0.
  const int row = static_cast<int>(std::floor((elevation - _lowest) / _cell));
  if (row < 0 || row >= _rows) return -1;
  // A tiny negative azimuth plus 360 can round to exactly 360, one column past the end; the min
  // puts it in the last one.
  const int column = std::min(static_cast<int>(azimuth / _cell), _columns - 1);
  return row * _columns + column;
}

// Walks a triangular grid of steps + 1 points along each edge, corners included, and stops as soon
// as `visit` returns false.
template <typename Visit>
void BackdropOcclusion::Sample(vec3 a, vec3 b, vec3 c, Visit visit) const {
  const vec3 da = glm::normalize(a), db = glm::normalize(b), dc = glm::normalize(c);
  // The smallest dot product belongs to the widest angle between two corners. Rounding can push it
  // just past 1, where acos would return NaN, hence the clamp.
  const float widest =
      std::acos(std::clamp(std::min({glm::dot(da, db), glm::dot(db, dc), glm::dot(dc, da)}), -1.0f, 1.0f)) * kRadToDeg;
  // A triangle 10 degrees wide with 1 degree cells takes 20 steps, so 231 points; a tiny one still
  // has its three corners visited.
  const int steps = std::max(1, static_cast<int>(std::ceil(widest / (_cell * 0.5f))));
  for (int i = 0; i <= steps; ++i)
    for (int j = 0; i + j <= steps; ++j) {
      const float u = static_cast<float>(i) / static_cast<float>(steps);
      const float v = static_cast<float>(j) / static_cast<float>(steps);
      if (!visit(a + (b - a) * u + (c - a) * v)) return;
    }
}

void BackdropOcclusion::AddOccluders(const engine::Mesh& mesh, std::size_t first) {
  for (std::size_t t = first * 3; t + 2 < mesh.indices.size(); t += 3) {
    const vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
               c = mesh.positions[mesh.indices[t + 2]];
    Sample(a, b, c, [this](vec3 p) {
      const int cell = Cell(p);
      if (cell >= 0)
        _nearest[static_cast<std::size_t>(cell)] = std::min(_nearest[static_cast<std::size_t>(cell)], glm::length(p));
      return true;
    });
  }
  UpdateHidden();
}

void BackdropOcclusion::UpdateHidden() {
  for (int row = 0; row < _rows; ++row)
    for (int column = 0; column < _columns; ++column) {
      float farthest = 0.0f;
      for (int dr = -kMargin; dr <= kMargin; ++dr)
        for (int dc = -kMargin; dc <= kMargin; ++dc) {
          const int r = row + dr;
          // Azimuth wraps round; past the lowest or highest row nothing is known.
          const int c = (column + dc + _columns) % _columns;
          // Once infinity is in `farthest` the later max calls keep it, so one open neighbour, or
          // a row at the map's edge, leaves the cell hiding nothing. Nine covered cells at 100 to
          // 140 units give 140.
          farthest = r < 0 || r >= _rows ? std::numeric_limits<float>::infinity()
                                         : std::max(farthest, _nearest[static_cast<std::size_t>(r * _columns + c)]);
        }
      _hidden[static_cast<std::size_t>(row * _columns + column)] = farthest;
    }
}

bool BackdropOcclusion::Hides(vec3 a, vec3 b, vec3 c) const {
  bool hidden = true;
  Sample(a, b, c, [&](vec3 p) {
    const int cell = Cell(p);
    // A point outside the map counts as visible. With 140 stored, a point at 142 is still visible
    // and one at 143 is hidden; the first visible point settles the answer.
    hidden = cell >= 0 && _hidden[static_cast<std::size_t>(cell)] + kDepthMargin < glm::length(p);
    return hidden;
  });
  return hidden;
}

void BackdropOcclusion::RemoveHidden(engine::Mesh& mesh, std::size_t first, std::size_t last, bool backFaces) const {
  std::vector<std::uint32_t> kept;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
    if (t / 3 >= first && t / 3 < last) {
      const vec3 a = mesh.positions[ia], b = mesh.positions[ib], c = mesh.positions[ic];
      // `a` is also the view direction from the origin, so a product of zero or more means the
      // face points away or is edge-on. This cheap test spares such triangles the sampling in
      // Hides.
      if ((backFaces && glm::dot(glm::cross(b - a, c - a), a) >= 0.0f) || Hides(a, b, c)) continue;
    }
    kept.insert(kept.end(), {ia, ib, ic});
  }
  // Vertices renumbered in the order the kept triangles first use them.
  constexpr auto unused = static_cast<std::uint32_t>(-1);
  // Maps old vertex numbers to new ones: kept indices 7, 2, 7 become 0, 1, 0. Normals, uvs and
  // colours are read by the same index, so each must be as long as the positions.
  std::vector<std::uint32_t> number(mesh.positions.size(), unused);
  engine::Mesh out;
  for (std::uint32_t& index : kept) {
    if (number[index] == unused) {
      number[index] = static_cast<std::uint32_t>(out.positions.size());
      out.positions.push_back(mesh.positions[index]);
      out.normals.push_back(mesh.normals[index]);
      out.uvs.push_back(mesh.uvs[index]);
      out.colors.push_back(mesh.colors[index]);
    }
    index = number[index];
  }
  mesh.positions = std::move(out.positions);
  mesh.normals = std::move(out.normals);
  mesh.uvs = std::move(out.uvs);
  mesh.colors = std::move(out.colors);
  mesh.indices = std::move(kept);
}
