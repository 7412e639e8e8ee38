#include "game/world/SnowField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Noise.h"
#include "engine/spline/Spline.h"

using engine::vec3;
using engine::vec4;

namespace {

// Offsets of the mesh columns beyond the road's half width, world units: dense at
// the rim, wider apart up the slopes.
constexpr float kColumns[] = {-0.3f, -0.05f, 0.25f, 0.55f, 0.9f,  1.4f,  2.2f,  3.5f,   5.5f,  8.5f,
                              13.0f, 19.0f,  27.0f, 37.0f, 50.0f, 66.0f, 86.0f, 110.0f, 140.0f};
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

engine::Mesh SnowField::Build(const engine::Spline& spline, float roadWidth) {
  engine::Mesh mesh;
  const float length = spline.CalculateLength();
  const int roadRows = std::max(1, static_cast<int>(std::ceil(length / RowLength)));
  const int runRows = static_cast<int>(std::ceil(RunOut / RowLength));
  std::vector<float> offsets;
  const float half = roadWidth * 0.5f;
  for (int i = static_cast<int>(std::size(kColumns)) - 1; i >= 0; --i) offsets.push_back(-half - kColumns[i]);
  for (float column : kColumns) offsets.push_back(half + column);
  const auto columns = static_cast<std::uint32_t>(offsets.size());
  const vec3 farRight = FarRight(spline);
  const vec4 snow(1.0f), trough(0.9f, 0.93f, 0.98f, 1.0f);
  int rows = 0;
  for (int r = -runRows; r <= roadRows + runRows; ++r, ++rows) {
    float distance = static_cast<float>(r) * RowLength;
    distance = std::min(distance, r <= roadRows ? length : distance);
    float flat = 0.0f;
    const engine::SplineSample centre = CentreAt(spline, distance, length, flat);
    for (float offset : offsets) {
      const vec3 p = PointAt(centre, offset, roadWidth, farRight, flat);
      mesh.positions.push_back(p);
      mesh.uvs.emplace_back(p.x * 0.1f, p.z * 0.1f);
      const float beyond = std::abs(offset) - half;
      const float shade = beyond > 0.55f && beyond < 3.5f ? 1.0f - Smooth(std::abs(beyond - 1.6f) / 1.9f) : 0.0f;
      // Soft patches of lighter and darker snow, a few rows across, that flow past a
      // sliding penguin (free: vertex colours, no texture read).
      const float patch = engine::Math::PerlinNoise(p.x * 0.11f + 5.0f, p.z * 0.11f + 17.0f) - 0.5f;
      vec4 color = glm::mix(snow, trough, shade * (1.0f - flat));
      color = vec4(vec3(color) * (0.98f + 0.25f * patch), 1.0f);
      mesh.colors.push_back(color);
    }
  }
  for (int r = 0; r + 1 < rows; ++r)
    for (std::uint32_t c = 0; c + 1 < columns; ++c) {
      const std::uint32_t i = static_cast<std::uint32_t>(r) * columns + c;
      // Rows run forward and columns to the right: these windings face up.
      mesh.indices.insert(mesh.indices.end(), {i, i + columns, i + 1, i + 1, i + columns, i + columns + 1});
    }
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  return mesh;
}
