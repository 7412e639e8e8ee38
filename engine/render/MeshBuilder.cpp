/*
 * Builds primitive meshes by sampling surface functions over a (u, v) grid and adding flat discs
 * for caps. Each shape passes AddGrid a callback that gives a point and a normal. AddTriangle then
 * settles the winding from those normals, so callbacks need not care about vertex order. Finish
 * comes last, because colours and bounds depend on the complete vertex list. Append joins finished
 * meshes and keeps their attribute arrays the same length.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// The three vertices must already have positions and normals, since both are read here. The summed
// normals tell which side is the front.
void MeshBuilder::AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  const vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
  // `face` is twice the triangle's area long, so this drops areas below about 5e-9.
  if (glm::dot(face, face) < 1e-16f) return;  // degenerate (a pole of a sphere)
  if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void MeshBuilder::AddGrid(Mesh& mesh, int columns, int rows,
                          const std::function<void(float, float, vec3&, vec3&)>& surface) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // The mesh may already hold vertices, as when Box adds its six faces, so new indices start from
  // here.
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  // Both loops include their end value: n cells need n + 1 vertices. On a round shape the first
  // and last columns share positions but keep u = 0 and u = 1, so the texture does not run
  // backwards across the seam.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      const float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
      vec3 p(0.0f), n(0.0f, 1.0f, 0.0f);
      surface(u, v, p, n);
      mesh.positions.push_back(p);
      // Callbacks may return normals of any length.
      mesh.normals.push_back(Math::Normalized(n));
      mesh.uvs.emplace_back(u, v);
    }
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // With 2 columns the stride is 3, so the cell at r = 1, c = 1 starts at base + 4 and gives
      // triangles (4, 7, 5) and (5, 7, 8), counted from base.
      const std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
      AddTriangle(mesh, i, i + stride, i + 1);
      AddTriangle(mesh, i + 1, i + stride, i + stride + 1);
    }
}

void MeshBuilder::AddDisc(Mesh& mesh, float radius, float y, float facing, int segments) {
  const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
  const vec3 normal(0.0f, facing, 0.0f);
  mesh.positions.emplace_back(0.0f, y, 0.0f);
  mesh.normals.push_back(normal);
  mesh.uvs.emplace_back(0.5f, 0.5f);
  // The last rim vertex repeats the first, so the fan closes without wrapping an index: with 3
  // segments the last triangle uses centre, centre + 3 and centre + 4.
  for (int i = 0; i <= segments; ++i) {
    const float angle = kTwoPi * static_cast<float>(i) / segments;
    const float x = std::cos(angle), z = std::sin(angle);
    mesh.positions.emplace_back(x * radius, y, z * radius);
    mesh.normals.push_back(normal);
    mesh.uvs.emplace_back(0.5f + 0.5f * x, 0.5f + 0.5f * z);
  }
  for (int i = 0; i < segments; ++i)
    AddTriangle(mesh, centre, centre + 1 + static_cast<std::uint32_t>(i), centre + 2 + static_cast<std::uint32_t>(i));
}

// Call after all vertices are added: SetColor fills one colour per existing position.
Mesh MeshBuilder::Finish(Mesh mesh, std::optional<vec4> color) {
  if (color) SetColor(mesh, *color);
  mesh.RecalculateBounds();
  mesh.MarkChanged();
  return mesh;
}

Mesh MeshBuilder::Box(vec3 size, std::optional<vec4> color) {
  Mesh mesh;
  const vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      // The two axes spanning the face: for axis 1 they are 2 and 0. Faces share no vertices,
      // which keeps the edges hard.
      const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
      AddGrid(mesh, 1, 1, [&](float u, float v, vec3& p, vec3& n) {
        p = vec3(0.0f);
        n = vec3(0.0f);
        p[axis] = sign * h[axis];
        p[a1] = (u * 2.0f - 1.0f) * h[a1];
        p[a2] = (v * 2.0f - 1.0f) * h[a2];
        n[axis] = sign;
      });
    }
  return Finish(std::move(mesh), color);
}

Mesh MeshBuilder::Ellipsoid(vec3 radii, int segments, int rings, std::optional<vec4> color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // An ellipsoid's normal follows p / radii², not p itself. The lower limit avoids dividing by
  // zero for a flat axis.
  const vec3 inverseSquared = 1.0f / glm::max(radii * radii, vec3(1e-12f));
  AddGrid(mesh, segments, rings, [&](float u, float v, vec3& p, vec3& n) {
    const float theta = u * kTwoPi, phi = v * kPi - kPi * 0.5f;
    const vec3 unit(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
    p = unit * radii;
    n = p * inverseSquared;
    // Zero or huge radii can leave the gradient too short to normalise, so the unit sphere's
    // direction stands in.
    if (glm::dot(n, n) < 1e-12f) n = unit;
  });
  return Finish(std::move(mesh), color);
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings, std::optional<vec4> color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // A height below 2 * radius leaves no straight side, and the result is a sphere of `radius`.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  // Rows: `rings` on the lower cap, one for the straight side, `rings` on the upper cap.
  const int rows = rings * 2 + 1;
  AddGrid(mesh, segments, rows, [&](float u, float v, vec3& p, vec3& n) {
    // Rounding recovers the whole row number from v. With 8 rings there are rows 0 to 17: row 8 is
    // the lower cap's equator and row 9 the upper cap's, and the cells between them form the side.
    const int row = static_cast<int>(std::lround(v * rows));
    float phi, offset;
    if (row <= rings) {
      phi = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(row) / rings;
      offset = -half;
    } else {
      phi = kPi * 0.5f * static_cast<float>(row - rings - 1) / rings;
      offset = half;
    }
    const float theta = u * kTwoPi;
    n = vec3(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
    p = n * radius + vec3(0.0f, offset, 0.0f);
  });
  return Finish(std::move(mesh), color);
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, std::optional<vec4> color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  // The side rises by `height` while moving in by `radius`, so its normal is (1, radius / height)
  // outwards and up: radius 1 and height 2 give (1, 0.5).
  const float slope = radius / std::max(height, 1e-6f);
  AddGrid(mesh, segments, 1, [&](float u, float v, vec3& p, vec3& n) {
    const float theta = u * kTwoPi;
    const vec3 out(std::cos(theta), 0.0f, std::sin(theta));
    // The tip row sits just below the tip so its triangles keep their area and orientation.
    const float r = radius * (1.0f - v * 0.999f);
    p = out * r + vec3(0.0f, -height * 0.5f + height * v * 0.999f, 0.0f);
    // With a single row of cells v is 0 or 1, so the whole upper row lands on the tip while each
    // vertex keeps its own sloped normal. The second triangle of each cell then has no area and
    // AddTriangle drops it.
    if (v >= 1.0f) p = vec3(0.0f, height * 0.5f, 0.0f);
    n = out + vec3(0.0f, slope, 0.0f);
  });
  // The cap has its own rim vertices, so its flat normal does not blend with the side's.
  AddDisc(mesh, radius, -height * 0.5f, -1.0f, segments);
  return Finish(std::move(mesh), color);
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, std::optional<vec4> color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  AddGrid(mesh, segments, 1, [&](float u, float v, vec3& p, vec3& n) {
    const float theta = u * kTwoPi;
    n = vec3(std::cos(theta), 0.0f, std::sin(theta));
    p = n * radius + vec3(0.0f, (v - 0.5f) * height, 0.0f);
  });
  AddDisc(mesh, radius, height * 0.5f, 1.0f, segments);
  AddDisc(mesh, radius, -height * 0.5f, -1.0f, segments);
  return Finish(std::move(mesh), color);
}

Mesh MeshBuilder::Quad(float width, float height, std::optional<vec4> color) {
  Mesh mesh;
  AddGrid(mesh, 1, 1, [&](float u, float v, vec3& p, vec3& n) {
    p = vec3((u - 0.5f) * width, (v - 0.5f) * height, 0.0f);
    n = vec3(0.0f, 0.0f, -1.0f);
  });
  return Finish(std::move(mesh), color);
}

Mesh MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ, std::optional<vec4> color) {
  Mesh mesh;
  AddGrid(mesh, cellsX, cellsZ, [&](float u, float v, vec3& p, vec3& n) {
    p = vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
    n = vec3(0.0f, 1.0f, 0.0f);
  });
  return Finish(std::move(mesh), color);
}

void MeshBuilder::Append(Mesh& target, const Mesh& source, const glm::mat4& transform) {
  const auto base = static_cast<std::uint32_t>(target.positions.size());
  const std::size_t oldCount = target.positions.size();
  // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
  // turns (1, 1, 0) into (0.5, 1, 0) before normalising. The transform's 3x3 part must be
  // invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Keep attribute arrays either empty or full length across both meshes.
  const bool colors = !target.colors.empty() || !source.colors.empty();
  // Padding is white because a mesh without colours is drawn white.
  if (colors && target.colors.size() < oldCount) target.colors.resize(oldCount, vec4(1.0f));
  if (target.normals.size() < oldCount) target.normals.resize(oldCount, vec3(0.0f, 1.0f, 0.0f));
  if (target.uvs.size() < oldCount) target.uvs.resize(oldCount, vec2(0.0f));
  for (std::size_t i = 0; i < source.positions.size(); ++i) {
    target.positions.push_back(vec3(transform * vec4(source.positions[i], 1.0f)));
    target.normals.push_back(i < source.normals.size() ? Math::Normalized(normalMatrix * source.normals[i])
                                                       : vec3(0.0f, 1.0f, 0.0f));
    target.uvs.push_back(i < source.uvs.size() ? source.uvs[i] : vec2(0.0f));
    if (colors) target.colors.push_back(i < source.colors.size() ? source.colors[i] : vec4(1.0f));
  }
  // A mirroring transform turns the winding over; swap two corners to keep it clockwise.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
    const std::uint32_t a = source.indices[i] + base, b = source.indices[i + 1] + base,
                        c = source.indices[i + 2] + base;
    if (mirrored)
      target.indices.insert(target.indices.end(), {a, c, b});
    else
      target.indices.insert(target.indices.end(), {a, b, c});
  }
  target.RecalculateBounds();
  target.MarkChanged();
}

void MeshBuilder::SetColor(Mesh& mesh, vec4 color) {
  // Covers only the vertices present now; any added later need their own colours.
  mesh.colors.assign(mesh.positions.size(), color);
  mesh.MarkChanged();
}

}  // namespace engine
