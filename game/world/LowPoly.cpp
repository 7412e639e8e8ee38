/*
 * Builds flat-shaded triangles, and can afterwards merge their corners for a shader that reads a
 * flat triangle's light from its last corner. Quad and Cone go through Triangle, which settles
 * winding and normal and gives each triangle three new vertices. ShareCorners leaves its input
 * alone and builds a new mesh, where flat triangles share vertices by position and each claims one
 * vertex to hold its normal and colour. Hash stands apart and keeps no state.
 */
#include "game/world/LowPoly.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

using engine::vec3;
using engine::vec4;

void LowPoly::Triangle(engine::Mesh& mesh, vec3 a, vec3 b, vec3 c, vec4 color, vec3 outward, float u) {
  vec3 face = glm::cross(b - a, c - a);
  const float area = glm::dot(face, face);
  // `area` is the squared length of the cross product, so the square root below gives the length
  // to divide by. Slivers are dropped here, since their normal would divide by nearly zero; a call
  // may thus append nothing.
  if (area < 1e-12f) return;
  // Front faces are those whose corners' cross product points out of them.
  if (glm::dot(face, outward) < 0.0f) {
    // Swapping two corners reverses the winding, so the normal has to be negated with it.
    std::swap(b, c);
    face = -face;
  }
  const vec3 normal = face / std::sqrt(area);
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (const vec3& p : {a, b, c}) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(normal);
    mesh.uvs.emplace_back(u, 0.0f);
    mesh.colors.push_back(color);
  }
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

// Split along the diagonal a-c. Each half computes its own normal, so four corners that are not in
// one plane show a crease there.
void LowPoly::Quad(engine::Mesh& mesh, vec3 a, vec3 b, vec3 c, vec3 d, vec4 color, vec3 outward, float u) {
  Triangle(mesh, a, b, c, color, outward, u);
  Triangle(mesh, a, c, d, color, outward, u);
}

void LowPoly::Cone(engine::Mesh& mesh, vec3 base, float radius, float height, int sides, vec4 color, float turn) {
  const vec3 tip = base + vec3(0.0f, height, 0.0f);
  for (int s = 0; s < sides; ++s) {
    const float a0 = turn + 6.2831853f * static_cast<float>(s) / static_cast<float>(sides);
    const float a1 = turn + 6.2831853f * static_cast<float>(s + 1) / static_cast<float>(sides);
    const vec3 p0 = base + vec3(std::sin(a0), 0.0f, std::cos(a0)) * radius;
    const vec3 p1 = base + vec3(std::sin(a1), 0.0f, std::cos(a1)) * radius;
    // The facet's outward direction: its base edge's midpoint seen from the centre, plus a rise of
    // radius squared over height. Radius 2 and height 4 give about 2 out and 1 up, square to the
    // slope. A height of zero would divide by zero.
    Triangle(mesh, p0, p1, tip, color, (p0 + p1) * 0.5f - base + vec3(0.0f, radius * radius / height, 0.0f));
  }
}

namespace {

// A vertex as a key: its position, with its normal and colour for corners that are not shared.
struct CornerKey {
  // Compared exactly, with no tolerance: corners that differ in the last bit stay apart.
  std::array<float, 10> values{};
  bool operator<(const CornerKey& other) const { return values < other.values; }
};

// `normal` and `color` go together: `color` is read whenever `normal` is given. Without them the
// last seven values stay zero and position alone decides.
CornerKey KeyOf(const vec3& position, const vec3* normal, const vec4* color) {
  CornerKey key;
  key.values = {position.x, position.y, position.z, 0, 0, 0, 0, 0, 0, 0};
  if (normal) {
    key.values[3] = normal->x, key.values[4] = normal->y, key.values[5] = normal->z;
    key.values[6] = color->x, key.values[7] = color->y, key.values[8] = color->z, key.values[9] = color->w;
  }
  return key;
}

}  // namespace

engine::Mesh LowPoly::ShareCorners(const engine::Mesh& mesh) {
  engine::Mesh shared;
  const bool hasNormals = mesh.normals.size() == mesh.positions.size();
  const bool hasColors = mesh.colors.size() == mesh.positions.size();
  auto normalOf = [&](std::uint32_t i) { return hasNormals ? mesh.normals[i] : vec3(0.0f, 1.0f, 0.0f); };
  auto colorOf = [&](std::uint32_t i) { return hasColors ? mesh.colors[i] : vec4(1.0f); };
  // Two maps, so a flat and a smooth triangle never share a vertex: theirs differ in u, and a flat
  // triangle may later rewrite a vertex's normal and colour.
  std::map<CornerKey, std::uint32_t> flatCorners, smoothCorners;
  std::vector<bool> lastOfATriangle;
  auto add = [&](const vec3& position, const vec3& normal, const vec4& color, float u) {
    shared.positions.push_back(position);
    shared.normals.push_back(normal);
    shared.uvs.emplace_back(u, 0.0f);
    shared.colors.push_back(color);
    lastOfATriangle.push_back(false);
    return static_cast<std::uint32_t>(shared.positions.size() - 1);
  };
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t corners[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    const vec3 normal = normalOf(corners[0]);
    const vec4 color = colorOf(corners[0]);
    bool flat = true;
    for (std::uint32_t c : {corners[1], corners[2]}) flat = flat && normalOf(c) == normal && colorOf(c) == color;
    std::uint32_t ids[3];
    if (!flat) {
      for (int k = 0; k < 3; ++k) {
        const vec3 n = normalOf(corners[k]);
        const vec4 c = colorOf(corners[k]);
        const CornerKey key = KeyOf(mesh.positions[corners[k]], &n, &c);
        const auto found = smoothCorners.find(key);
        ids[k] = found != smoothCorners.end()
                     ? found->second
                     : smoothCorners.emplace(key, add(mesh.positions[corners[k]], n, c, 0.0f)).first->second;
      }
      shared.indices.insert(shared.indices.end(), {ids[0], ids[1], ids[2]});
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      const CornerKey key = KeyOf(mesh.positions[corners[k]], nullptr, nullptr);
      const auto found = flatCorners.find(key);
      // Found by position only, so the vertex may hold another triangle's normal and colour. That
      // does no harm, as only a triangle's last corner is read for its light.
      ids[k] = found != flatCorners.end()
                   ? found->second
                   : flatCorners.emplace(key, add(mesh.positions[corners[k]], normal, color, 1.0f)).first->second;
    }
    // The last corner carries the triangle's light: one not yet last of another, or a copy.
    int last = -1;
    // For a quad 0, 1, 2 and 0, 2, 3, the first triangle claims 0 and is stored as 1, 2, 0; the
    // second finds 0 taken, claims 2 and is stored as 3, 0, 2. Four vertices then serve instead of
    // six.
    for (int k = 0; k < 3 && last < 0; ++k)
      if (!lastOfATriangle[ids[k]]) last = k;
    if (last < 0) {
      last = 2;
      // The copy is not entered in flatCorners, so no later triangle can find it or claim it.
      ids[2] = add(mesh.positions[corners[2]], normal, color, 1.0f);
    }
    lastOfATriangle[ids[last]] = true;
    // Overwrites what the vertex was created with. The claim just made keeps any later triangle
    // from doing the same to this one.
    shared.normals[ids[last]] = normal;
    shared.colors[ids[last]] = color;
    // Turning the corners round keeps the winding.
    shared.indices.insert(shared.indices.end(), {ids[(last + 1) % 3], ids[(last + 2) % 3], ids[last]});
  }
  shared.RecalculateBounds();
  return shared;
}

// Unsigned arithmetic wraps, so negative keys work too. The 24 bits kept fit a float exactly, and
// both 0 and 1 can be returned: key 0 with salt 0 gives 0.
float LowPoly::Hash(int key, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(key) * 0x9E3779B1u ^ static_cast<std::uint32_t>(salt) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}
