#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Model.h"

namespace tools {

// Assembles a Model for the model files: named materials, a node tree, and each
// node's mesh from shaped parts. A node's parts are merged into one mesh with one
// sub-mesh per material (written as one primitive each), so the game draws a node
// in one call.
class ModelBuilder {
 public:
  // Adds a material; returns its index.
  int Material(const std::string& name, engine::vec4 baseColor);
  // Adds a node under `parent` (-1: a root) at a local pose; returns its index.
  int Node(const std::string& name, int parent, engine::vec3 position, engine::vec3 eulerDegrees = engine::vec3(0.0f),
           engine::vec3 scale = engine::vec3(1.0f));
  // Adds `part` (geometry only; its texture coordinates too with `keepUvs`) to the
  // node's mesh with `material`, placed by `transform` in the node's space. A node's
  // mesh keeps texture coordinates only when every part of it kept them.
  void Add(int node, const engine::Mesh& part, int material, const glm::mat4& transform = glm::mat4(1.0f),
           bool keepUvs = false);
  // The finished model: nodes without parts have no mesh.
  engine::Model Finish();

  // Shapes, geometry only, wound clockwise seen from outside, with smooth normals.
  // A surface of revolution about y through the profile points (radius, height)
  // from the bottom pole to the top pole, smoothed through the points with
  // `rings` rows, its cross-section an ellipse `depth` times as deep (z) as wide (x).
  static engine::Mesh Lathe(const std::vector<engine::vec2>& profile, int segments, int rings, float depth = 1.0f);
  // A ring about y: `major` radius to the tube's centre, tube radius `minor`.
  static engine::Mesh Torus(float major, float minor, int segments, int sides);
  // A surface from a grid: `surface(u, v)` gives the point for u, v in 0..1 (u
  // wraps round when `wrapU`); normals come from the grid's neighbours.
  static engine::Mesh Grid(int columns, int rows, bool wrapU, const std::function<engine::vec3(float, float)>& surface);

  // Translation, rotation (Euler degrees, the world's order) and scale as one matrix.
  static glm::mat4 Pose(engine::vec3 position, engine::vec3 eulerDegrees = engine::vec3(0.0f),
                        engine::vec3 scale = engine::vec3(1.0f));

 private:
  struct Part {
    int node;
    int material;
    engine::Mesh mesh;
  };
  engine::Model _model;
  std::vector<Part> _parts;
};

}  // namespace tools
