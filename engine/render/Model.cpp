#include "engine/render/Model.h"

#include <cstddef>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {

int Model::FindNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

int Model::FindPath(std::string_view path) const {
  int parent = -1;
  int found = -1;
  while (true) {
    // Each pass takes one name off the front: "Body/Head" seeks "Body" among the roots, then
    // "Head" among the children of the node found. With no slash left, substr takes the whole rest
    // and this is the last pass.
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    found = -1;
    // Of siblings with the same name the first wins; the children of the others are not tried.
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].parent == parent && nodes[i].name == name) {
        found = static_cast<int>(i);
        break;
      }
    if (found < 0 || slash == std::string_view::npos) return found;
    parent = found;
    path.remove_prefix(slash + 1);
  }
}

std::string Model::PathOf(int node) const {
  std::string path;
  // Climbs from the node to its root, putting each name in front. An index out of range gives an
  // empty string.
  for (int i = node; i >= 0 && i < static_cast<int>(nodes.size()); i = nodes[static_cast<std::size_t>(i)].parent)
    path =
        path.empty() ? nodes[static_cast<std::size_t>(i)].name : nodes[static_cast<std::size_t>(i)].name + "/" + path;
  return path;
}

int Model::FindMaterial(std::string_view name) const {
  for (std::size_t i = 0; i < materials.size(); ++i)
    if (materials[i].name == name) return static_cast<int>(i);
  return -1;
}

int Model::TriangleCount() const {
  int count = 0;
  for (const ModelNode& node : nodes)
    if (node.mesh >= 0 && node.mesh < static_cast<int>(meshes.size()) &&
        meshes[static_cast<std::size_t>(node.mesh)].mesh)
      count += meshes[static_cast<std::size_t>(node.mesh)].mesh->TriangleCount();
  return count;
}

std::vector<Ref<SceneObject>> Model::Instantiate(Scene& scene, Transform* parent,
                                                 const std::shared_ptr<Material>& material) const {
  std::vector<Ref<SceneObject>> objects;
  objects.reserve(nodes.size());
  for (const ModelNode& node : nodes) {
    // Parents precede children, so a parent's object already exists.
    Transform* under = parent;
    // objects[i] is built from nodes[i], so a parent index fits both lists.
    if (node.parent >= 0 && node.parent < static_cast<int>(objects.size()))
      under = &objects[static_cast<std::size_t>(node.parent)]->GetTransform();
    SceneObject& object = scene.CreateObject(node.name, under);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    if (node.mesh >= 0 && node.mesh < static_cast<int>(meshes.size()) &&
        meshes[static_cast<std::size_t>(node.mesh)].mesh)
      object.AddComponent<MeshRenderer>(meshes[static_cast<std::size_t>(node.mesh)].mesh, material);
    objects.emplace_back(object);
  }
  return objects;
}

std::shared_ptr<Model> Model::Fallback(std::string nodeName, vec4 color) {
  auto model = std::make_shared<Model>();
  model->isFallback = true;
  model->materials.push_back({"Fallback", color});
  Mesh mesh = MeshBuilder::Ellipsoid(vec3(0.4f, 0.5f, 0.4f), 16, 10, color);
  // Lifts the ellipsoid by its half height, from -0.5..0.5 to 0..1 in y; the bounds must then be
  // computed again.
  for (vec3& p : mesh.positions) p.y += 0.5f;
  mesh.RecalculateBounds();
  model->meshes.push_back({"Fallback", std::make_shared<Mesh>(std::move(mesh)), {0}});
  ModelNode node;
  node.name = std::move(nodeName);
  node.mesh = 0;
  model->nodes.push_back(std::move(node));
  return model;
}

}  // namespace engine
