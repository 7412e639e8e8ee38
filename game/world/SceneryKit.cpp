#include "game/world/SceneryKit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Model.h"

using engine::Mesh;
using engine::MeshBuilder;
using engine::Model;
using engine::ModelNode;
using engine::vec3;

namespace {

// Seed from the pose's position, so equal placements look alike and others differ.
int SeedOf(const glm::mat4& pose) {
  const vec3 p(pose[3]);
  return static_cast<int>(std::lround(p.x * 7.0f + p.z * 13.0f + p.y * 3.0f));
}

glm::mat4 LocalMatrix(const ModelNode& node) {
  return glm::translate(glm::mat4(1.0f), node.position) * glm::mat4_cast(node.rotation) *
         glm::scale(glm::mat4(1.0f), node.scale);
}

// `placed` with its up turned along `groundUp` and its forward kept as near its own
// as it can, each axis keeping its length: the frame a shadow lies in on a slope.
glm::mat4 Grounded(const glm::mat4& placed, vec3 groundUp) {
  if (glm::dot(groundUp, groundUp) <= 1e-6f) return placed;
  glm::mat4 ground = placed;
  const vec3 up = glm::normalize(groundUp) * glm::length(vec3(placed[1]));
  const vec3 forward = glm::normalize(glm::cross(vec3(placed[0]), up)) * glm::length(vec3(placed[2]));
  ground[1] = glm::vec4(up, 0.0f);
  ground[2] = glm::vec4(forward, 0.0f);
  ground[0] = glm::vec4(glm::normalize(glm::cross(up, forward)) * glm::length(vec3(placed[0])), 0.0f);
  return ground;
}

// Appends the meshes of `root` and the nodes below it, posed by `nodes` (the
// model's nodes, or a refitted copy of them) under `pose`.
void AppendTree(const Model& model, const std::vector<ModelNode>& nodes, int root, const glm::mat4& pose, Mesh& models,
                Mesh& shadows, vec3 groundUp) {
  if (root < 0 || root >= static_cast<int>(nodes.size())) return;
  std::vector<glm::mat4> world(nodes.size());
  std::vector<bool> inside(nodes.size(), false);
  // Parents come before their children, so one pass from the root finds its whole tree.
  for (std::size_t i = static_cast<std::size_t>(root); i < nodes.size(); ++i) {
    const ModelNode& node = nodes[i];
    if (static_cast<int>(i) == root) {
      world[i] = pose * LocalMatrix(node);
    } else if (node.parent >= 0 && inside[static_cast<std::size_t>(node.parent)]) {
      world[i] = world[static_cast<std::size_t>(node.parent)] * LocalMatrix(node);
    } else {
      continue;
    }
    inside[i] = true;
    if (node.mesh < 0 || node.mesh >= static_cast<int>(model.meshes.size())) continue;
    const std::shared_ptr<Mesh>& mesh = model.meshes[static_cast<std::size_t>(node.mesh)].mesh;
    if (!mesh) continue;
    if (node.name == "Shadow")
      MeshBuilder::Append(shadows, *mesh, Grounded(world[i], groundUp));
    else
      MeshBuilder::Append(models, *mesh, world[i]);
  }
}

}  // namespace

bool SceneryKit::IsKind(const std::string& kind) {
  return kind == "pine" || kind == "pine_small" || kind == "pine_tall" || kind == "rock" || kind == "mound" ||
         kind == "flag" || kind == "fence";
}

void SceneryKit::Add(const Model& piece, const glm::mat4& pose, float scale, Mesh& models, Mesh& shadows,
                     vec3 groundUp) {
  std::vector<int> roots;
  for (std::size_t i = 0; i < piece.nodes.size(); ++i)
    if (piece.nodes[i].parent < 0) roots.push_back(static_cast<int>(i));
  if (roots.empty()) return;
  const int count = static_cast<int>(roots.size());
  const int variant = ((SeedOf(pose) % count) + count) % count;
  AddRoot(piece, roots[static_cast<std::size_t>(variant)], glm::scale(pose, vec3(scale)), models, shadows, groundUp);
}

void SceneryKit::AddRoot(const Model& piece, int root, const glm::mat4& pose, Mesh& models, Mesh& shadows,
                         vec3 groundUp) {
  AppendTree(piece, piece.nodes, root, pose, models, shadows, groundUp);
}

void SceneryKit::AddGate(const Model& gate, const glm::mat4& pose, float width, float height, Mesh& models,
                         Mesh& shadows) {
  const int left = gate.FindNode("PostLeft"), right = gate.FindNode("PostRight"), banner = gate.FindNode("Banner");
  if (left < 0 || right < 0 || banner < 0) {
    // Not a gate: drawn as it is, so a stand-in still shows.
    for (std::size_t i = 0; i < gate.nodes.size(); ++i)
      if (gate.nodes[i].parent < 0) AddRoot(gate, static_cast<int>(i), pose, models, shadows);
    return;
  }
  std::vector<ModelNode> nodes = gate.nodes;
  ModelNode& postLeft = nodes[static_cast<std::size_t>(left)];
  ModelNode& postRight = nodes[static_cast<std::size_t>(right)];
  ModelNode& top = nodes[static_cast<std::size_t>(banner)];
  const float modelWidth = std::abs(postRight.position.x - postLeft.position.x);
  const float modelHeight = top.position.y;
  const float stretchX = modelWidth > 1e-3f ? width / modelWidth : 1.0f;
  const float stretchY = modelHeight > 1e-3f ? height / modelHeight : 1.0f;
  for (ModelNode* post : {&postLeft, &postRight}) {
    post->position.x *= stretchX;
    post->scale.y *= stretchY;
  }
  top.position.y = height;
  top.scale.x *= stretchX;
  // Each tree holding a post or the banner once (one root holds all three in the kit's gates).
  std::vector<int> roots;
  for (int part : {left, right, banner}) {
    int root = part;
    while (nodes[static_cast<std::size_t>(root)].parent >= 0) root = nodes[static_cast<std::size_t>(root)].parent;
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  for (int root : roots) AppendTree(gate, nodes, root, pose, models, shadows, vec3(0.0f));
}

engine::Bounds SceneryKit::PieceBounds(const Model& piece) {
  Mesh models, shadows;
  for (std::size_t i = 0; i < piece.nodes.size(); ++i)
    if (piece.nodes[i].parent < 0) AddRoot(piece, static_cast<int>(i), glm::mat4(1.0f), models, shadows);
  models.RecalculateBounds();
  return models.GetBounds();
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
