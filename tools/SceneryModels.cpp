#include "tools/SceneryModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "game/world/LowPoly.h"
#include "tools/ModelBuilder.h"

using engine::Mesh;
using engine::MeshBuilder;
using engine::vec3;
using engine::vec4;

namespace tools {
namespace {

// Geometry colours are the materials' (the meshes below are coloured only because
// LowPoly needs a colour; the builder keeps the geometry).
const vec4 kAny(1.0f);

glm::mat4 At(vec3 position) {
  return glm::translate(glm::mat4(1.0f), position);
}

// Sides of a far pine's tiers and their snow (the near ones have six).
constexpr int kFarPineSides = 4;

// An upright prism without floor or roof, `sides` facets round, centred on `centre`:
// a post or pole of a far piece, where caps would never cover a pixel.
Mesh Prism(float radius, float height, int sides, float turn = 0.0f) {
  Mesh mesh;
  for (int s = 0; s < sides; ++s) {
    const float a0 = turn + 6.2831853f * static_cast<float>(s) / static_cast<float>(sides);
    const float a1 = turn + 6.2831853f * static_cast<float>(s + 1) / static_cast<float>(sides);
    const vec3 p0(std::sin(a0) * radius, -height * 0.5f, std::cos(a0) * radius);
    const vec3 p1(std::sin(a1) * radius, -height * 0.5f, std::cos(a1) * radius);
    const vec3 up(0.0f, height, 0.0f);
    LowPoly::Quad(mesh, p0, p1, p1 + up, p0 + up, kAny, (p0 + p1) * 0.5f);
  }
  return mesh;
}

// A box of `size` seen only from its two sides across x (`alongZ`) or z: a far rail
// or banner cell, whose thin faces would never cover a pixel.
Mesh Panel(vec3 size, bool alongZ) {
  Mesh mesh;
  const vec3 h = size * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    if (alongZ) {
      const float x = side * h.x;
      LowPoly::Quad(mesh, vec3(x, -h.y, -h.z), vec3(x, -h.y, h.z), vec3(x, h.y, h.z), vec3(x, h.y, -h.z), kAny,
                    vec3(side, 0.0f, 0.0f));
    } else {
      const float z = side * h.z;
      LowPoly::Quad(mesh, vec3(-h.x, -h.y, z), vec3(h.x, -h.y, z), vec3(h.x, h.y, z), vec3(-h.x, h.y, z), kAny,
                    vec3(0.0f, 0.0f, side));
    }
  }
  return mesh;
}

// A model under construction with the kit's palette: a material is made the first
// time a piece uses its name.
class Kit {
 public:
  int Material(const std::string& name) {
    const auto found = _materials.find(name);
    if (found != _materials.end()) return found->second;
    static const std::map<std::string, vec4> palette = {
        {"Pine", {0.13f, 0.42f, 0.36f, 1.0f}},  {"PineDark", {0.1f, 0.34f, 0.32f, 1.0f}},
        {"Trunk", {0.45f, 0.3f, 0.2f, 1.0f}},   {"Snow", {0.96f, 0.98f, 1.0f, 1.0f}},
        {"Rock", {0.52f, 0.56f, 0.66f, 1.0f}},  {"RockShade", {0.4784f, 0.5152f, 0.6072f, 1.0f}},
        {"Red", {0.93f, 0.25f, 0.27f, 1.0f}},   {"Orange", {1.0f, 0.58f, 0.14f, 1.0f}},
        {"Blue", {0.2f, 0.5f, 0.95f, 1.0f}},    {"White", {0.98f, 0.98f, 1.0f, 1.0f}},
        {"Ink", {0.12f, 0.14f, 0.22f, 1.0f}},   {"Wood", {0.62f, 0.42f, 0.26f, 1.0f}},
        {"PoleRed", {0.85f, 0.2f, 0.2f, 1.0f}}, {"PoleBlue", {0.2f, 0.35f, 0.85f, 1.0f}},
    };
    const auto colour = palette.find(name);
    const int index = builder.Material(name, colour == palette.end() ? vec4(1.0f) : colour->second);
    _materials[name] = index;
    return index;
  }
  // Adds `part` to `node` in the named material.
  void Add(int node, const Mesh& part, const std::string& material, const glm::mat4& transform = glm::mat4(1.0f)) {
    if (part.VertexCount() > 0) builder.Add(node, part, Material(material), transform);
  }
  // A "Shadow" child of `parent`: a quad `radiusX` by `radiusZ` 0.08 above the
  // ground, texture coordinates 0..1 across it, `darkness` 0..1 as the material's alpha.
  void Shadow(int parent, float radiusX, float radiusZ, float darkness) {
    if (_shadow < 0) _shadow = builder.Material("Shadow", vec4(1.0f, 1.0f, 1.0f, darkness));
    const int node = builder.Node("Shadow", parent, vec3(0.0f));
    Mesh quad;
    const float corners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
    for (const auto& corner : corners) {
      quad.positions.emplace_back(corner[0] * radiusX, 0.08f, corner[1] * radiusZ);
      quad.normals.emplace_back(0.0f, 1.0f, 0.0f);
      quad.uvs.emplace_back(corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f);
    }
    // Corners run -x-z, -x+z, +x+z, +x-z: these windings face up.
    quad.indices = {0, 1, 2, 0, 2, 3};
    builder.Add(node, quad, _shadow, glm::mat4(1.0f), true);
  }

  ModelBuilder builder;

 private:
  std::map<std::string, int> _materials;
  int _shadow = -1;
};

// A trunk (a thin four-sided spike, mostly hidden) and three faceted tiers, each
// with snow lying on its upper part; `seed` turns the tiers and widens or narrows them.
// Far away the trunk has three sides and the tiers and their snow `tierSides`.
void AddPine(Kit& kit, int node, float height, int seed, SceneryModels::Detail detail) {
  const bool far = detail == SceneryModels::Detail::Far;
  const int sides = far ? kFarPineSides : 6;
  const float turn = LowPoly::Hash(seed, 1) * 1.2f;
  const float lean = 0.9f + 0.2f * LowPoly::Hash(seed, 2);
  Mesh trunk, green, dark, snow;
  LowPoly::Cone(trunk, vec3(0.0f, -0.1f, 0.0f), height * 0.06f, height * 0.5f, far ? 3 : 4, kAny, turn);
  const float tiers[3][3] = {{0.18f, 0.34f, 0.5f}, {0.4f, 0.27f, 0.4f}, {0.6f, 0.2f, 0.4f}};
  for (int t = 0; t < 3; ++t) {
    const float base = height * tiers[t][0];
    const float radius = height * tiers[t][1] * lean;
    const float tierHeight = height * tiers[t][2];
    const float tierTurn = turn + static_cast<float>(t) * 0.5f;
    LowPoly::Cone(t == 1 ? dark : green, vec3(0.0f, base, 0.0f), radius, tierHeight, sides, kAny, tierTurn);
    // The snow: a cone with the same tip covering the tier's upper 45 %, a hair outside it.
    const float cap = 0.45f;
    LowPoly::Cone(snow, vec3(0.0f, base + tierHeight * (1.0f - cap) - 0.02f, 0.0f), radius * cap * 1.08f,
                  tierHeight * cap + 0.04f, sides, kAny, tierTurn);
  }
  kit.Add(node, trunk, "Trunk");
  kit.Add(node, green, "Pine");
  kit.Add(node, dark, "PineDark");
  kit.Add(node, snow, "Snow");
}

// Three variants of a pine `height` tall, each with its own shadow.
engine::Model Pines(const char* name, float height, SceneryModels::Detail detail) {
  Kit kit;
  for (int variant = 1; variant <= 3; ++variant) {
    const int node = kit.builder.Node(std::string(name) + std::to_string(variant), -1, vec3(0.0f));
    AddPine(kit, node, height, variant * 7, detail);
    kit.Shadow(node, height * 0.36f, height * 0.36f, 0.8f);
  }
  return kit.builder.Finish();
}

// A faceted boulder: a jittered ring at the waist and a smaller one on top, with a snow cap.
void AddRock(Kit& kit, int node, int seed, SceneryModels::Detail detail) {
  const int sides = detail == SceneryModels::Detail::Far ? 4 : 6;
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
  Mesh rock, shade, snow;
  for (int s = 0; s < sides; ++s) {
    const int n = (s + 1) % sides;
    const vec3 foot0 = vec3(waist[s].x * 1.05f, -0.2f, waist[s].z * 1.05f);
    const vec3 foot1 = vec3(waist[n].x * 1.05f, -0.2f, waist[n].z * 1.05f);
    LowPoly::Quad(rock, foot0, foot1, waist[n], waist[s], kAny, (foot0 + waist[n]) * 0.5f - centre);
    LowPoly::Quad(s % 2 == 0 ? rock : shade, waist[s], waist[n], top[n], top[s], kAny,
                  (waist[s] + top[n]) * 0.5f - centre);
    LowPoly::Triangle(snow, top[s], top[n], peak, kAny, (top[s] + top[n] + peak) / 3.0f - centre);
  }
  kit.Add(node, rock, "Rock");
  kit.Add(node, shade, "RockShade");
  kit.Add(node, snow, "Snow");
}

// Two upright posts of coloured bands with an orange ball on top, and a banner
// between their tops: chequered for the finish, striped for the start.
engine::Model Gate(const char* name, float width, float height, bool finish, SceneryModels::Detail detail) {
  const bool far = detail == SceneryModels::Detail::Far;
  Kit kit;
  const int root = kit.builder.Node(name, -1, vec3(0.0f));
  const float half = width * 0.5f;
  const int bands = 6;
  const float bandHeight = height / bands;
  for (const char* postName : {"PostLeft", "PostRight"}) {
    const float side = postName[4] == 'L' ? -1.0f : 1.0f;
    const int post = kit.builder.Node(postName, root, vec3(side * half, 0.0f, 0.0f));
    for (int b = 0; b < bands; ++b)
      kit.Add(post, far ? Prism(0.32f, bandHeight, 5) : MeshBuilder::Cylinder(0.32f, bandHeight, 10),
              b % 2 == 0 ? (finish ? "Red" : "Blue") : "White",
              At(vec3(0.0f, bandHeight * (static_cast<float>(b) + 0.5f), 0.0f)));
    kit.Add(post, MeshBuilder::Ellipsoid(vec3(0.45f), far ? 6 : 10, far ? 4 : 6), "Orange",
            At(vec3(0.0f, height + 0.9f, 0.0f)));
    kit.Shadow(post, 0.9f, 0.9f, 0.8f);
  }
  const int banner = kit.builder.Node("Banner", root, vec3(0.0f, height, 0.0f));
  const float bannerHeight = finish ? 1.4f : 0.8f;
  const int rows = finish ? 2 : 1;
  const int cells = std::max(6, static_cast<int>(width / 0.9f));
  const float cell = (width - 0.3f) / static_cast<float>(cells);
  const float rowHeight = bannerHeight / static_cast<float>(rows);
  for (int row = 0; row < rows; ++row)
    for (int c = 0; c < cells; ++c) {
      const bool dark = (row + c) % 2 == 0;
      const char* material = finish ? (dark ? "Ink" : "White") : (c % 2 == 0 ? "Orange" : "White");
      const float x = -half + 0.15f + cell * (static_cast<float>(c) + 0.5f);
      const float y = -bannerHeight * 0.5f + rowHeight * (static_cast<float>(row) + 0.5f);
      const vec3 size(cell, rowHeight, 0.25f);
      kit.Add(banner, far ? Panel(size, false) : MeshBuilder::Box(size), material, At(vec3(x, y, 0.0f)));
    }
  return kit.builder.Finish();
}

}  // namespace

engine::Model SceneryModels::PineSmall(Detail detail) {
  return Pines("PineSmall", 3.2f, detail);
}

engine::Model SceneryModels::Pine(Detail detail) {
  return Pines("Pine", 5.2f, detail);
}

engine::Model SceneryModels::PineTall(Detail detail) {
  return Pines("PineTall", 7.5f, detail);
}

engine::Model SceneryModels::Rock(Detail detail) {
  Kit kit;
  for (int variant = 1; variant <= 4; ++variant) {
    const int node = kit.builder.Node("Rock" + std::to_string(variant), -1, vec3(0.0f));
    AddRock(kit, node, variant * 11, detail);
    kit.Shadow(node, 1.7f, 1.4f, 1.0f);
  }
  return kit.builder.Finish();
}

engine::Model SceneryModels::Mound(Detail detail) {
  const bool far = detail == Detail::Far;
  Kit kit;
  const int node = kit.builder.Node("Mound", -1, vec3(0.0f));
  kit.Add(node, MeshBuilder::Ellipsoid(vec3(2.2f, 0.8f, 2.6f), far ? 8 : 12, far ? 4 : 6), "Snow");
  kit.Shadow(node, 2.6f, 3.0f, 0.35f);
  return kit.builder.Finish();
}

engine::Model SceneryModels::Flag(Detail detail) {
  // A slalom flag: a thin pole and a triangular pennant, seen from both sides.
  const bool far = detail == Detail::Far;
  Kit kit;
  for (const char* colour : {"Red", "Blue"}) {
    const int node = kit.builder.Node(std::string("Flag") + colour, -1, vec3(0.0f));
    kit.Add(node, far ? Prism(0.06f, 2.6f, 3) : MeshBuilder::Cylinder(0.06f, 2.6f, 6), "White",
            At(vec3(0.0f, 1.3f, 0.0f)));
    Mesh pennant;
    const vec3 a(0.0f, 2.55f, 0.0f), b(0.0f, 1.85f, 0.0f), c(0.0f, 2.2f, 0.95f);
    LowPoly::Triangle(pennant, a, b, c, kAny, vec3(1.0f, 0.0f, 0.0f));
    LowPoly::Triangle(pennant, a, b, c, kAny, vec3(-1.0f, 0.0f, 0.0f));
    kit.Add(node, pennant, colour);
    kit.Shadow(node, 0.45f, 0.45f, 0.8f);
  }
  return kit.builder.Finish();
}

engine::Model SceneryModels::Fence(Detail detail) {
  // Three posts and two rails along +z, 4 units long, red and white. Far away the
  // posts have no tops and the rails only their two long sides.
  const bool far = detail == Detail::Far;
  Kit kit;
  const int node = kit.builder.Node("Fence", -1, vec3(0.0f));
  for (int p = 0; p < 3; ++p)
    kit.Add(node, far ? Prism(0.127f, 1.2f, 4, 0.7853982f) : MeshBuilder::Box(vec3(0.18f, 1.2f, 0.18f)), "Wood",
            At(vec3(0.0f, 0.6f, -1.9f + 1.9f * static_cast<float>(p))));
  for (int r = 0; r < 2; ++r) {
    const vec3 rail(0.08f, 0.22f, 4.0f);
    kit.Add(node, far ? Panel(rail, true) : MeshBuilder::Box(rail), r == 0 ? "Red" : "White",
            At(vec3(0.0f, 0.45f + 0.45f * static_cast<float>(r), 0.0f)));
  }
  kit.Shadow(node, 0.5f, 2.3f, 0.5f);
  return kit.builder.Finish();
}

engine::Model SceneryModels::FinishArch(Detail detail) {
  // As wide and high as the usual finish line; the game fits it to each level's.
  return Gate("FinishArch", 16.0f, 6.0f, true, detail);
}

engine::Model SceneryModels::StartGate(Detail detail) {
  // As wide as the usual road plus a margin; the game fits it to each level's.
  return Gate("StartGate", 13.6f, 6.5f, false, detail);
}

engine::Model SceneryModels::EdgePole() {
  Kit kit;
  for (const char* side : {"Left", "Right"}) {
    const int node = kit.builder.Node(std::string("Pole") + side, -1, vec3(0.0f));
    kit.Add(node, MeshBuilder::Cylinder(0.12f, 1.8f, 8), side[0] == 'L' ? "PoleRed" : "PoleBlue",
            At(vec3(0.0f, 0.9f, 0.0f)));
  }
  return kit.builder.Finish();
}

}  // namespace tools
