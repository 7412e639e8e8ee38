#include "game/world/SceneryKit.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "game/world/LowPoly.h"

using engine::Mesh;
using engine::MeshBuilder;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 kPine{0.13f, 0.42f, 0.36f, 1.0f};
const vec4 kPineDark{0.1f, 0.34f, 0.32f, 1.0f};
const vec4 kTrunk{0.45f, 0.3f, 0.2f, 1.0f};
const vec4 kSnow{0.96f, 0.98f, 1.0f, 1.0f};
const vec4 kRock{0.52f, 0.56f, 0.66f, 1.0f};
const vec4 kRed{0.93f, 0.25f, 0.27f, 1.0f};
const vec4 kOrange{1.0f, 0.58f, 0.14f, 1.0f};
const vec4 kBlue{0.2f, 0.5f, 0.95f, 1.0f};
const vec4 kWhite{0.98f, 0.98f, 1.0f, 1.0f};
const vec4 kInk{0.12f, 0.14f, 0.22f, 1.0f};
const vec4 kWood{0.62f, 0.42f, 0.26f, 1.0f};

glm::mat4 At(vec3 position) {
  return glm::translate(glm::mat4(1.0f), position);
}

// Seed from the pose's position, so equal placements look alike and others differ.
int SeedOf(const glm::mat4& pose) {
  const vec3 p(pose[3]);
  return static_cast<int>(std::lround(p.x * 7.0f + p.z * 13.0f + p.y * 3.0f));
}

}  // namespace

bool SceneryKit::IsKind(const std::string& kind) {
  return kind == "pine" || kind == "pine_small" || kind == "pine_tall" || kind == "rock" || kind == "mound" ||
         kind == "flag" || kind == "fence";
}

void SceneryKit::Add(const std::string& kind, const glm::mat4& pose, float scale, Mesh& models, Mesh& shadows,
                     vec3 groundUp) {
  Mesh piece;
  const int seed = SeedOf(pose);
  float shadowX = 1.0f, shadowZ = 1.0f, darkness = 0.8f;
  if (kind == "pine" || kind == "pine_small" || kind == "pine_tall") {
    const float height = kind == "pine_small" ? 3.2f : kind == "pine_tall" ? 7.5f : 5.2f;
    AddPine(piece, height, seed);
    shadowX = shadowZ = height * 0.36f;
  } else if (kind == "rock") {
    AddRock(piece, seed);
    shadowX = 1.7f;
    shadowZ = 1.4f;
    darkness = 1.0f;
  } else if (kind == "flag") {
    AddFlag(piece, seed % 2 == 0 ? kRed : kBlue);
    shadowX = shadowZ = 0.45f;
  } else if (kind == "fence") {
    AddFence(piece);
    shadowX = 0.5f;
    shadowZ = 2.3f;
    darkness = 0.5f;
  } else {
    MeshBuilder::Append(piece, MeshBuilder::Ellipsoid(vec3(2.2f, 0.8f, 2.6f), 12, 6, kSnow), glm::mat4(1.0f));
    shadowX = 2.6f;
    shadowZ = 3.0f;
    darkness = 0.35f;
  }
  const glm::mat4 placed = glm::scale(pose, vec3(scale));
  MeshBuilder::Append(models, piece, placed);
  glm::mat4 ground = placed;
  if (glm::dot(groundUp, groundUp) > 1e-6f) {
    // The shadow's own frame: up along the ground, forward kept as near the piece's as it can.
    const vec3 up = glm::normalize(groundUp) * glm::length(vec3(placed[1]));
    const vec3 forward = glm::normalize(glm::cross(vec3(placed[0]), up)) * glm::length(vec3(placed[2]));
    ground[1] = glm::vec4(up, 0.0f);
    ground[2] = glm::vec4(forward, 0.0f);
    ground[0] = glm::vec4(glm::normalize(glm::cross(up, forward)) * glm::length(vec3(placed[0])), 0.0f);
  }
  AddShadow(shadows, ground, shadowX, shadowZ, darkness);
}

void SceneryKit::AddPine(Mesh& mesh, float height, int seed) {
  // A trunk (a thin four-sided spike, mostly hidden) and three faceted tiers, each with snow lying on its upper part.
  const float turn = LowPoly::Hash(seed, 1) * 1.2f;
  const float lean = 0.9f + 0.2f * LowPoly::Hash(seed, 2);
  LowPoly::Cone(mesh, vec3(0.0f, -0.1f, 0.0f), height * 0.06f, height * 0.5f, 4, kTrunk, turn);
  const float tiers[3][3] = {{0.18f, 0.34f, 0.5f}, {0.4f, 0.27f, 0.4f}, {0.6f, 0.2f, 0.4f}};
  for (int t = 0; t < 3; ++t) {
    const float base = height * tiers[t][0];
    const float radius = height * tiers[t][1] * lean;
    const float tierHeight = height * tiers[t][2];
    const vec4 green = t == 1 ? kPineDark : kPine;
    LowPoly::Cone(mesh, vec3(0.0f, base, 0.0f), radius, tierHeight, 6, green, turn + static_cast<float>(t) * 0.5f);
    // The snow: a cone with the same tip covering the tier's upper 45 %, a hair outside it.
    const float cap = 0.45f;
    LowPoly::Cone(mesh, vec3(0.0f, base + tierHeight * (1.0f - cap) - 0.02f, 0.0f), radius * cap * 1.08f,
                  tierHeight * cap + 0.04f, 6, kSnow, turn + static_cast<float>(t) * 0.5f);
  }
}

void SceneryKit::AddRock(Mesh& mesh, int seed) {
  // A faceted boulder: a jittered ring at the waist and a smaller one on top, with a snow cap.
  const int sides = 6;
  std::vector<vec3> waist, top;
  for (int s = 0; s < sides; ++s) {
    const float a = 6.2831853f * static_cast<float>(s) / sides + LowPoly::Hash(seed, s) * 0.4f;
    const float r = 1.2f + 0.35f * LowPoly::Hash(seed, 10 + s);
    waist.emplace_back(std::sin(a) * r, 0.45f + 0.2f * LowPoly::Hash(seed, 20 + s), std::cos(a) * r * 0.85f);
    top.emplace_back(std::sin(a + 0.3f) * r * 0.55f, 1.05f + 0.25f * LowPoly::Hash(seed, 30 + s),
                     std::cos(a + 0.3f) * r * 0.5f);
  }
  const vec3 peak(0.1f, 1.45f, -0.05f);
  const vec3 centre(0.0f, 0.6f, 0.0f);
  for (int s = 0; s < sides; ++s) {
    const int n = (s + 1) % sides;
    const vec3 foot0 = vec3(waist[s].x * 1.05f, -0.2f, waist[s].z * 1.05f);
    const vec3 foot1 = vec3(waist[n].x * 1.05f, -0.2f, waist[n].z * 1.05f);
    LowPoly::Quad(mesh, foot0, foot1, waist[n], waist[s], kRock, (foot0 + waist[n]) * 0.5f - centre);
    const vec4 shade = s % 2 == 0 ? kRock : kRock * 0.92f + vec4(0.0f, 0.0f, 0.0f, 0.08f);
    LowPoly::Quad(mesh, waist[s], waist[n], top[n], top[s], shade, (waist[s] + top[n]) * 0.5f - centre);
    LowPoly::Triangle(mesh, top[s], top[n], peak, kSnow, (top[s] + top[n] + peak) / 3.0f - centre);
  }
}

void SceneryKit::AddFlag(Mesh& mesh, vec4 color) {
  // A slalom flag: a thin pole and a triangular pennant, seen from both sides.
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.06f, 2.6f, 6, kWhite), At(vec3(0.0f, 1.3f, 0.0f)));
  const vec3 a(0.0f, 2.55f, 0.0f), b(0.0f, 1.85f, 0.0f), c(0.0f, 2.2f, 0.95f);
  LowPoly::Triangle(mesh, a, b, c, color, vec3(1.0f, 0.0f, 0.0f));
  LowPoly::Triangle(mesh, a, b, c, color, vec3(-1.0f, 0.0f, 0.0f));
}

void SceneryKit::AddFence(Mesh& mesh) {
  // Three posts and two rails along +z, 4 units long, red and white.
  for (int p = 0; p < 3; ++p)
    MeshBuilder::Append(mesh, MeshBuilder::Box(vec3(0.18f, 1.2f, 0.18f), kWood),
                        At(vec3(0.0f, 0.6f, -1.9f + 1.9f * static_cast<float>(p))));
  for (int r = 0; r < 2; ++r)
    MeshBuilder::Append(mesh, MeshBuilder::Box(vec3(0.08f, 0.22f, 4.0f), r == 0 ? kRed : kWhite),
                        At(vec3(0.0f, 0.45f + 0.45f * static_cast<float>(r), 0.0f)));
}

void SceneryKit::AddGate(const glm::mat4& pose, float width, float height, bool finish, Mesh& models, Mesh& shadows) {
  Mesh gate;
  const float half = width * 0.5f;
  const int bands = 6;
  // Posts in bands of two colours.
  for (float side : {-1.0f, 1.0f}) {
    for (int b = 0; b < bands; ++b) {
      const float bandHeight = height / bands;
      const vec4 color = b % 2 == 0 ? (finish ? kRed : kBlue) : kWhite;
      MeshBuilder::Append(gate, MeshBuilder::Cylinder(0.32f, bandHeight, 10, color),
                          At(vec3(side * half, bandHeight * (static_cast<float>(b) + 0.5f), 0.0f)));
    }
    MeshBuilder::Append(gate, MeshBuilder::Ellipsoid(vec3(0.45f), 10, 6, finish ? kOrange : kOrange),
                        At(vec3(side * half, height + 0.9f, 0.0f)));
  }
  // The banner between the posts' tops: chequered for the finish, striped for the start.
  const float bannerHeight = finish ? 1.4f : 0.8f;
  const int rows = finish ? 2 : 1;
  const int cells = std::max(6, static_cast<int>(width / 0.9f));
  const float cell = (width - 0.3f) / static_cast<float>(cells);
  for (int row = 0; row < rows; ++row)
    for (int c = 0; c < cells; ++c) {
      const bool dark = (row + c) % 2 == 0;
      const vec4 color = finish ? (dark ? kInk : kWhite) : (c % 2 == 0 ? kOrange : kWhite);
      const float x = -half + 0.15f + cell * (static_cast<float>(c) + 0.5f);
      const float rowHeight = bannerHeight / static_cast<float>(rows);
      const float y = height - bannerHeight * 0.5f + rowHeight * (static_cast<float>(row) + 0.5f);
      MeshBuilder::Append(gate, MeshBuilder::Box(vec3(cell, rowHeight, 0.25f), color), At(vec3(x, y, 0.0f)));
    }
  MeshBuilder::Append(models, gate, pose);
  for (float side : {-1.0f, 1.0f}) AddShadow(shadows, pose * At(vec3(side * half, 0.0f, 0.0f)), 0.9f, 0.9f, 0.8f);
}

void SceneryKit::AddShadow(Mesh& shadows, const glm::mat4& pose, float radiusX, float radiusZ, float darkness) {
  // A quad a little above the ground (it lies on snow that may bulge under it).
  const auto first = static_cast<std::uint32_t>(shadows.positions.size());
  const vec3 up = glm::normalize(vec3(pose * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
  const float corners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
  for (const auto& corner : corners) {
    shadows.positions.push_back(vec3(pose * glm::vec4(corner[0] * radiusX, 0.08f, corner[1] * radiusZ, 1.0f)));
    shadows.normals.push_back(up);
    shadows.uvs.emplace_back(corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f);
    shadows.colors.emplace_back(1.0f, 1.0f, 1.0f, darkness);
  }
  // Corners run -x-z, -x+z, +x+z, +x-z: these windings face up.
  shadows.indices.insert(shadows.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}
