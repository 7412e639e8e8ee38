#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;
class Scene;
class SceneObject;
class Transform;

// A material of a model file: its name and base colour (r, g, b, a in 0..1).
struct ModelMaterial {
  std::string name;
  vec4 baseColor{1.0f};
};

// One mesh of a model. After loading, its vertex colours are the base colours of
// the materials it was made with (times the file's vertex colours), so the whole
// mesh draws in one call with one vertex-colour material.
struct ModelMesh {
  std::string name;
  std::shared_ptr<Mesh> mesh;
  // Indices into Model::materials, one per part of the mesh the file gave.
  std::vector<int> materials;
};

// A node of a model: a named transform in its parent's space, with a mesh or none.
struct ModelNode {
  std::string name;
  // Index of the parent node, -1 for a root. Parents come before their children.
  int parent = -1;
  vec3 position{0.0f};
  quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  vec3 scale{1.0f};
  // Index into Model::meshes, -1 for none.
  int mesh = -1;
};

// A tree of named nodes with meshes and materials, in the world's frame (x right,
// y up, z forward; the front of a model faces +z), as ModelLoader reads it from a
// glTF file. Shared read-only by every object tree made from it.
class Model {
 public:
  std::vector<ModelNode> nodes;
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  // The file it came from (empty for a model made in code).
  std::string source;
  // True when this model stands in for a file that could not be loaded.
  bool isFallback = false;

  // Index of the first node with that name, or -1.
  int FindNode(std::string_view name) const;
  // Index of the node at a path of names below the roots joined by '/'
  // ("Body/Head"), or -1.
  int FindPath(std::string_view path) const;
  // The names from the node's root down to it, joined by '/'.
  std::string PathOf(int node) const;
  // Index of the material with that name, or -1.
  int FindMaterial(std::string_view name) const;
  // Triangles of every node's mesh (a mesh used by two nodes counts twice).
  int TriangleCount() const;

  // Builds one scene object per node under `parent` (nullptr: roots of the scene),
  // named and posed as the node, with a MeshRenderer drawing its mesh with
  // `material`. Returns the objects in node order.
  std::vector<Ref<SceneObject>> Instantiate(Scene& scene, Transform* parent,
                                            const std::shared_ptr<Material>& material) const;

  // A stand-in for a model that could not be loaded: one node named `nodeName`
  // with a rounded shape of `color`, about 1 unit tall, resting on y = 0.
  static std::shared_ptr<Model> Fallback(std::string nodeName = "Fallback", vec4 color = vec4(1.0f, 0.0f, 1.0f, 1.0f));
};

}  // namespace engine
