#include "game/world/LowPoly.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/glm.hpp>

using engine::vec3;
using engine::vec4;

void LowPoly::Triangle(engine::Mesh& mesh, vec3 a, vec3 b, vec3 c, vec4 color, vec3 outward, float u) {
  vec3 face = glm::cross(b - a, c - a);
  const float area = glm::dot(face, face);
  if (area < 1e-12f) return;
  // Front faces are those whose corners' cross product points out of them.
  if (glm::dot(face, outward) < 0.0f) {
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
    Triangle(mesh, p0, p1, tip, color, (p0 + p1) * 0.5f - base + vec3(0.0f, radius * radius / height, 0.0f));
  }
}

float LowPoly::Hash(int key, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(key) * 0x9E3779B1u ^ static_cast<std::uint32_t>(salt) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}
