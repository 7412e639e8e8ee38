#include "game/world/SnowField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Noise.h"
#include "engine/spline/Spline.h"

using engine::vec3;
using engine::vec4;

namespace {

// The mesh columns beyond the road's half width (world units) and how many rows
// each keeps: every row at the rim, where the profile turns sharply; every second
// down into the trough; every fourth up the gentle slopes, whose bumps are tens of
// metres across.
struct Column {
  float beyond;
  int step;
};
constexpr Column kColumns[] = {{-0.3f, 1}, {0.25f, 1}, {0.55f, 1}, {0.9f, 1},  {1.4f, 1},   {2.2f, 1},
                               {3.5f, 2},  {5.5f, 2},  {8.5f, 2},  {13.0f, 4}, {19.0f, 4},  {27.0f, 4},
                               {37.0f, 4}, {50.0f, 4}, {66.0f, 4}, {86.0f, 4}, {110.0f, 4}, {140.0f, 4}};
constexpr int kSideColumns = static_cast<int>(std::size(kColumns));
static_assert(SnowField::PieceRows % (4 * SnowField::FarRowScale) == 0,
              "pieces must end on a row every column keeps, near or far");

// Profile of the rim: rises from under the road's edge to a rounded lip, then
// drops to the valley floor.
constexpr float kUnderRoad = -0.35f;
constexpr float kRimTop = 0.32f;
constexpr float kFloor = -0.22f;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Horizontal unit vector to the right of `forward`.
vec3 FlatRight(vec3 forward) {
  vec3 right(forward.z, 0.0f, -forward.x);
  const float length = glm::length(right);
  return length > 1e-5f ? right / length : vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

float SnowField::Height(float offset, float roadWidth, float flat) {
  const float beyond = std::abs(offset) - roadWidth * 0.5f;
  float valley;
  if (beyond < -0.3f)
    valley = kUnderRoad;
  else if (beyond < 0.55f)
    valley = kUnderRoad + (kRimTop - kUnderRoad) * std::sin(Smooth((beyond + 0.3f) / 0.85f) * 1.5708f);
  else if (beyond < 2.2f)
    valley = kRimTop + (kFloor - kRimTop) * Smooth((beyond - 0.55f) / 1.65f);
  else
    valley = kFloor + 40.0f * std::pow((beyond - 2.2f) / Reach, 2.0f);
  // The start and finish areas: level with the road across its width and a margin.
  const float slope = beyond < 6.0f ? -0.03f : -0.03f + 40.0f * std::pow((beyond - 6.0f) / Reach, 2.0f);
  return valley + (slope - valley) * Smooth(flat);
}

vec3 SnowField::FarRight(const engine::Spline& spline) {
  return FlatRight(spline.EvaluatePosition(1.0) - spline.EvaluatePosition(0.0));
}

vec3 SnowField::PointAt(const engine::SplineSample& sample, float offset, float roadWidth, vec3 farRight, float flat) {
  const float half = roadWidth * 0.5f;
  const vec3 up = glm::normalize(sample.up);
  const vec3 bankedRight = sample.Right();
  const float nearPart = std::clamp(offset, -half - 3.0f, half + 3.0f);
  const float farPart = offset - nearPart;
  // Near the road the snow follows the road's banking; further out it lies level,
  // across the road's overall direction so that rows never fold over in a bend.
  const float height = Height(offset, roadWidth, flat);
  vec3 point = sample.position + bankedRight * nearPart + farRight * farPart;
  point += (std::abs(offset) < half + 3.0f ? up : vec3(0.0f, 1.0f, 0.0f)) * height;
  // Soft bumps grow with the distance from the road.
  const float bumps = Smooth((std::abs(offset) - half - 4.0f) / 30.0f);
  if (bumps > 0.0f) {
    const float n = engine::Math::PerlinNoise(point.x * 0.025f + 11.0f, point.z * 0.025f + 3.0f) - 0.5f;
    point.y += n * 16.0f * bumps;
  }
  return point;
}

engine::SplineSample SnowField::CentreAt(const engine::Spline& spline, float distance, float length, float& flat) {
  flat = 0.0f;
  if (distance >= 0.0f && distance <= length)
    return spline.Evaluate(length > 0.0f ? static_cast<double>(distance / length) : 0.0);
  const bool before = distance < 0.0f;
  engine::SplineSample end = spline.Evaluate(before ? 0.0 : 1.0);
  // Straight on, level, and with the road's banking undone.
  vec3 forward(end.forward.x, 0.0f, end.forward.z);
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : vec3(0.0f, 0.0f, 1.0f);
  const float past = before ? distance : distance - length;
  end.position += forward * past;
  end.forward = forward;
  end.up = vec3(0.0f, 1.0f, 0.0f);
  flat = 1.0f;
  return end;
}

namespace {

// The whole valley as a grid of points, rows along the road and columns across it
// from left to right, before it is cut into pieces.
struct Grid {
  int rows = 0;
  std::vector<float> offsets;
  std::vector<int> steps;
  std::vector<float> flats;
  std::vector<vec3> points;

  int Columns() const { return static_cast<int>(offsets.size()); }
  const vec3& At(int row, int column) const {
    return points[static_cast<std::size_t>(row) * offsets.size() + static_cast<std::size_t>(column)];
  }
  // Whether `column` has a vertex on `row`: on every step-th row (`scale` times
  // that for a far twin) and the last.
  bool Keeps(int row, int column, int scale = 1) const { return row % (steps[column] * scale) == 0 || row == rows - 1; }

  // Smooth normal from the neighbours the column itself keeps along the road and
  // the columns beside it, the same for every piece sharing the vertex.
  vec3 Normal(int row, int column) const {
    const int step = steps[column];
    const int before = std::max(0, row - step);
    const int after = std::min(rows - 1, row + step);
    const int left = std::max(0, column - 1);
    const int right = std::min(Columns() - 1, column + 1);
    vec3 normal = glm::cross(At(after, column) - At(before, column), At(row, right) - At(row, left));
    if (glm::dot(normal, normal) < 1e-12f) return vec3(0.0f, 1.0f, 0.0f);
    normal = glm::normalize(normal);
    return normal.y < 0.0f ? -normal : normal;
  }
};

Grid MakeGrid(const engine::Spline& spline, float roadWidth) {
  Grid grid;
  const float length = spline.CalculateLength();
  const int roadRows = std::max(1, static_cast<int>(std::ceil(length / SnowField::RowLength)));
  const int runRows = static_cast<int>(std::ceil(SnowField::RunOut / SnowField::RowLength));
  const float half = roadWidth * 0.5f;
  for (int i = kSideColumns - 1; i >= 0; --i) {
    grid.offsets.push_back(-half - kColumns[i].beyond);
    grid.steps.push_back(kColumns[i].step);
  }
  for (const Column& column : kColumns) {
    grid.offsets.push_back(half + column.beyond);
    grid.steps.push_back(column.step);
  }
  const vec3 farRight = SnowField::FarRight(spline);
  for (int r = -runRows; r <= roadRows + runRows; ++r, ++grid.rows) {
    float distance = static_cast<float>(r) * SnowField::RowLength;
    distance = std::min(distance, r <= roadRows ? length : distance);
    float flat = 0.0f;
    const engine::SplineSample centre = SnowField::CentreAt(spline, distance, length, flat);
    grid.flats.push_back(flat);
    for (float offset : grid.offsets)
      grid.points.push_back(SnowField::PointAt(centre, offset, roadWidth, farRight, flat));
  }
  return grid;
}

// Rows `first`..`last` of columns `from`..`to` of the grid as one mesh. Neighbouring
// columns that keep different rows are joined by a zipper of triangles through all
// the vertices of both, so no vertex sits on another triangle's edge. `scale` > 1
// keeps every scale-th of a column's rows (the far twin); the normals stay those of
// the full grid, so both twins light their shared edges alike.
engine::Mesh MakePiece(const Grid& grid, float roadWidth, int first, int last, int from, int to, int scale) {
  engine::Mesh mesh;
  const float half = roadWidth * 0.5f;
  const vec4 snow(1.0f), trough(0.9f, 0.93f, 0.98f, 1.0f);
  std::vector<std::vector<std::uint32_t>> vertices;
  std::vector<std::vector<int>> rows;
  for (int c = from; c <= to; ++c) {
    vertices.emplace_back();
    rows.emplace_back();
    const float beyond = std::abs(grid.offsets[c]) - half;
    for (int r = first; r <= last; ++r) {
      if (!grid.Keeps(r, c, scale)) continue;
      const vec3& p = grid.At(r, c);
      rows.back().push_back(r);
      vertices.back().push_back(static_cast<std::uint32_t>(mesh.positions.size()));
      mesh.positions.push_back(p);
      mesh.normals.push_back(grid.Normal(r, c));
      mesh.uvs.emplace_back(p.x * 0.1f, p.z * 0.1f);
      const float shade = beyond > 0.55f && beyond < 3.5f ? 1.0f - Smooth(std::abs(beyond - 1.6f) / 1.9f) : 0.0f;
      // Soft patches of lighter and darker snow, a few rows across, that flow past a
      // sliding penguin (free: vertex colours, no texture read).
      const float patch = engine::Math::PerlinNoise(p.x * 0.11f + 5.0f, p.z * 0.11f + 17.0f) - 0.5f;
      vec4 color = glm::mix(snow, trough, shade * (1.0f - grid.flats[r]));
      color = vec4(vec3(color) * (0.98f + 0.25f * patch), 1.0f);
      mesh.colors.push_back(color);
    }
  }
  for (std::size_t c = 0; c + 1 < vertices.size(); ++c) {
    const std::vector<int>& leftRows = rows[c];
    const std::vector<int>& rightRows = rows[c + 1];
    const std::vector<std::uint32_t>& left = vertices[c];
    const std::vector<std::uint32_t>& right = vertices[c + 1];
    // The strip between the two edges lies under the road, which hides it: it is
    // left out wherever the road runs and kept only as the start and finish areas.
    const bool underRoad = from + static_cast<int>(c) == kSideColumns - 1;
    std::size_t i = 0, j = 0;
    while (i + 1 < left.size() || j + 1 < right.size()) {
      // Step on the side whose new diagonal spans fewer rows. Rows run forward and
      // columns to the right: these windings face up.
      const bool stepLeft = j + 1 == right.size() ||
                            (i + 1 < left.size() && leftRows[i + 1] - rightRows[j] <= rightRows[j + 1] - leftRows[i]);
      const int back = leftRows[i];
      const int ahead = stepLeft ? leftRows[i + 1] : rightRows[j + 1];
      if (!underRoad || grid.flats[back] > 0.0f || grid.flats[ahead] > 0.0f) {
        if (stepLeft)
          mesh.indices.insert(mesh.indices.end(), {left[i], left[i + 1], right[j]});
        else
          mesh.indices.insert(mesh.indices.end(), {left[i], right[j + 1], right[j]});
      }
      if (stepLeft)
        ++i;
      else
        ++j;
    }
  }
  mesh.RecalculateBounds();
  return mesh;
}

}  // namespace

std::vector<SnowField::Piece> SnowField::Build(const engine::Spline& spline, float roadWidth) {
  const Grid grid = MakeGrid(spline, roadWidth);
  const int last = grid.Columns() - 1;
  std::vector<Piece> pieces;
  for (int first = 0; first < grid.rows - 1;) {
    int end = std::min(first + PieceRows, grid.rows - 1);
    // A short remainder joins the piece before it.
    if (grid.rows - 1 - end < PieceRows / 2) end = grid.rows - 1;
    pieces.push_back({MakePiece(grid, roadWidth, first, end, 0, last, 1),
                      MakePiece(grid, roadWidth, first, end, 0, last, FarRowScale)});
    first = end;
  }
  return pieces;
}
