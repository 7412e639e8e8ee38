/*
 * Collects materials, nodes and placed mesh parts, then joins them into an engine::Model with at
 * most one mesh per node. Material and Node return indices that Add takes to tie a part to its
 * place, and Finish groups the parts by them. Grid turns a surface function into outward-facing
 * triangles, and Lathe and Torus are surfaces passed through it.
 */
#include "tools/ModelBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/render/MeshBuilder.h"

using engine::Mesh;
using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace tools {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Catmull-Rom through the points, t from 0 (first point) to 1 (last point).
vec2 Smooth(const std::vector<vec2>& points, float t) {
  const int last = static_cast<int>(points.size()) - 1;
  const float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(last);
  // Holding i to last - 1 makes t = 1 the end of the last segment: with 4 points s = 3, i = 2 and
  // f = 1, which gives exactly point 3.
  const int i = std::min(static_cast<int>(s), last - 1);
  const float f = s - static_cast<float>(i);
  // The first and last segments lack an outer neighbour, so the end point is repeated in its
  // place. The list must not be empty.
  const auto at = [&](int k) { return points[static_cast<std::size_t>(std::clamp(k, 0, last))]; };
  const vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  return 0.5f * (2.0f * p1 + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f * f +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * f * f * f);
}

}  // namespace

int ModelBuilder::Material(const std::string& name, vec4 baseColor) {
  _model.materials.push_back({name, baseColor});
  return static_cast<int>(_model.materials.size()) - 1;
}

int ModelBuilder::Node(const std::string& name, int parent, vec3 position, vec3 eulerDegrees, vec3 scale) {
  engine::ModelNode node;
  node.name = name;
  node.parent = parent;
  node.position = position;
  node.rotation = engine::Math::Euler(eulerDegrees);
  node.scale = scale;
  _model.nodes.push_back(node);
  return static_cast<int>(_model.nodes.size()) - 1;
}

void ModelBuilder::Add(int node, const Mesh& part, int material, const glm::mat4& transform, bool keepUvs) {
  Mesh placed;
  engine::MeshBuilder::Append(placed, part, transform);
  placed.colors.clear();
  // An empty UV list marks the part as having none, which Finish checks; a partly filled list
  // would no longer match the positions.
  if (!keepUvs || part.uvs.size() != part.positions.size()) placed.uvs.clear();
  _parts.push_back({node, material, std::move(placed)});
}

engine::Model ModelBuilder::Finish() {
  // Works on a copy, so the builder keeps its state and can take more parts and be finished again.
  engine::Model model = _model;
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    Mesh mesh;
    std::vector<int> materials;
    bool uvs = true;
    // One sub-mesh per material, in the order the materials were made.
    for (int m = 0; m < static_cast<int>(model.materials.size()); ++m) {
      const auto start = static_cast<std::uint32_t>(mesh.indices.size());
      for (const Part& part : _parts)
        if (part.node == static_cast<int>(n) && part.material == m) {
          engine::MeshBuilder::Append(mesh, part.mesh);
          uvs = uvs && !part.mesh.uvs.empty();
        }
      const auto count = static_cast<std::uint32_t>(mesh.indices.size()) - start;
      // Unused materials get no sub-mesh, so sub-mesh k goes with materials[k], not with material
      // k: a node using materials 0 and 2 has two sub-meshes and the list {0, 2}.
      if (count == 0) continue;
      mesh.subMeshes.push_back({start, count});
      materials.push_back(m);
    }
    // A node without triangles gets no mesh but stays in the list, so parent indices remain valid.
    if (mesh.indices.empty()) continue;
    mesh.colors.clear();
    // One part without UVs drops them for the whole node, as the list needs one entry per vertex.
    if (!uvs) mesh.uvs.clear();
    mesh.RecalculateBounds();
    model.nodes[n].mesh = static_cast<int>(model.meshes.size());
    model.meshes.push_back({model.nodes[n].name, std::make_shared<Mesh>(std::move(mesh)), materials});
  }
  return model;
}

Mesh ModelBuilder::Grid(int columns, int rows, bool wrapU, const std::function<vec3(float, float)>& surface) {
  Mesh mesh;
  // A wrapped surface doesn't store the column at u = 1, because it is column 0 again: 8 columns
  // take 8 vertices per row, or 9 when open.
  const int stored = wrapU ? columns : columns + 1;
  std::vector<std::uint32_t> index(static_cast<std::size_t>((rows + 1) * stored));
  for (int r = 0; r <= rows; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rows);
    std::vector<vec3> row;
    for (int c = 0; c < stored; ++c) row.push_back(surface(static_cast<float>(c) / static_cast<float>(columns), v));
    // A row that shrinks to one point (a pole) is one vertex, so its normal is smooth.
    const bool pole = std::all_of(row.begin(), row.end(), [&](vec3 p) { return glm::distance(p, row[0]) < 1e-6f; });
    // In a pole row only column 0 adds a vertex, and the other columns get that same index.
    for (int c = 0; c < stored; ++c) {
      if (!pole || c == 0) mesh.positions.push_back(row[static_cast<std::size_t>(c)]);
      index[static_cast<std::size_t>(r * stored + c)] = static_cast<std::uint32_t>(mesh.positions.size() - 1);
    }
  }
  const auto at = [&](int r, int c) { return index[static_cast<std::size_t>(r * stored + (wrapU ? c % columns : c))]; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t a = at(r, c), b = at(r + 1, c), d = at(r, c + 1), e = at(r + 1, c + 1);
      // Beside a pole one triangle of each cell has two equal corners and is left out: in a first
      // row that is a pole, a equals d, so only d, b, e remains.
      for (const auto& tri : {std::array<std::uint32_t, 3>{a, b, d}, std::array<std::uint32_t, 3>{d, b, e}})
        if (tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2])
          mesh.indices.insert(mesh.indices.end(), tri.begin(), tri.end());
    }
  // Front faces outward: (b - a) x (c - a) points to the front, so the signed
  // volume about the centre is positive when every face looks out.
  vec3 centre(0.0f);
  for (const vec3& p : mesh.positions) centre += p;
  centre /= static_cast<float>(std::max<std::size_t>(mesh.positions.size(), 1));
  float volume = 0.0f;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const vec3 a = mesh.positions[mesh.indices[i]] - centre, b = mesh.positions[mesh.indices[i + 1]] - centre,
               c = mesh.positions[mesh.indices[i + 2]] - centre;
    // Each term is six times the signed volume of the tetrahedron from the centre to the triangle;
    // only the sign of the sum matters.
    volume += glm::dot(a, glm::cross(b - a, c - a));
  }
  // Turns all triangles or none, so a surface function may run in either direction. This comes
  // before the normals are calculated, because they depend on the winding.
  if (volume < 0.0f)
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  return mesh;
}

Mesh ModelBuilder::Lathe(const std::vector<vec2>& profile, int segments, int rings, float depth) {
  return Grid(segments, rings, true, [&](float u, float v) {
    const vec2 rh = Smooth(profile, v);
    const float angle = kTwoPi * u;
    // Both ends are pulled onto the axis, whatever radius the profile has there, so Grid makes
    // them poles and the shape is closed. The lower limit stops a curve that overshoots the axis
    // from turning inside out.
    const float radius = (v <= 0.0f || v >= 1.0f) ? 0.0f : std::max(rh.x, 0.0f);
    return vec3(std::cos(angle) * radius, rh.y, std::sin(angle) * radius * depth);
  });
}

Mesh ModelBuilder::Torus(float major, float minor, int segments, int sides) {
  Mesh mesh = Grid(segments, sides, true, [&](float u, float v) {
    const float a = kTwoPi * u, b = kTwoPi * v;
    const float r = major + minor * std::cos(b);
    return vec3(std::cos(a) * r, minor * std::sin(b), std::sin(a) * r);
  });
  // The tube's seam row is repeated; normals straight out of the tube keep it invisible.
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const vec3 p = mesh.positions[i];
    // The nearest point on the ring's centre line, from which the normal points straight out. This
    // holds while major is greater than minor, so that no vertex crosses the axis.
    const vec3 centre = engine::Math::Normalized(vec3(p.x, 0.0f, p.z)) * major;
    mesh.normals[i] = engine::Math::Normalized(p - centre);
  }
  return mesh;
}

glm::mat4 ModelBuilder::Pose(vec3 position, vec3 eulerDegrees, vec3 scale) {
  // The rightmost factor acts first: scale, then rotation, then translation. With scale 2, no
  // rotation and position (0, 3, 0), the point (1, 0, 0) lands at (2, 3, 0).
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::Math::Euler(eulerDegrees)) *
         glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace tools
