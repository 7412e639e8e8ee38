#include "game/world/SceneryLibrary.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ModelLoader.h"
#include "engine/scene/Scene.h"
#include "game/world/SceneryKit.h"

using engine::Mesh;
using engine::Model;
using engine::ModelNode;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 kStandIn{0.8f, 0.82f, 0.88f, 1.0f};

bool IsGate(const std::string& kind) {
  return kind == "finish_arch" || kind == "start_gate";
}

// The name every file is looked up by: a kit kind, a gate, the edge pole, or the mound for anything else.
std::string Known(const std::string& kind) {
  // The whole chain of || is the condition of the ?:. A name that has been through here comes out
  // unchanged, so FileOf and Fallback can apply it again.
  return SceneryKit::IsKind(kind) || IsGate(kind) || kind == "edge_pole" ? kind : "mound";
}

// Returns the new node's index, for use as a parent. Nodes are appended after their parents, the
// order SceneryKit's single pass over a tree relies on. The caller's mesh is moved from and must
// not be used afterwards.
int AddNode(Model& model, const char* name, int parent, vec3 position, Mesh* mesh) {
  ModelNode node;
  node.name = name;
  node.parent = parent;
  node.position = position;
  if (mesh) {
    mesh->RecalculateBounds();
    node.mesh = static_cast<int>(model.meshes.size());
    model.meshes.push_back({name, std::make_shared<Mesh>(std::move(*mesh)), {0}});
  }
  model.nodes.push_back(std::move(node));
  return static_cast<int>(model.nodes.size()) - 1;
}

void AddShadowNode(Model& model, int parent, float radius) {
  Mesh quad;
  SceneryKit::AddShadow(quad, glm::mat4(1.0f), radius, radius, 0.6f);
  // The exact name "Shadow" is what sends this mesh to the shadows in SceneryKit and keeps
  // CheckNodes from counting it as the piece.
  AddNode(model, "Shadow", parent, vec3(0.0f), &quad);
}

int RootCount(const Model& model) {
  int roots = 0;
  for (const ModelNode& node : model.nodes) roots += node.parent < 0 ? 1 : 0;
  return roots;
}

// A pale box standing on y = 0, centred across and along.
Mesh StandingBox(vec3 size) {
  Mesh box = engine::MeshBuilder::Box(size, kStandIn);
  for (vec3& p : box.positions) p.y += size.y * 0.5f;
  return box;
}

}  // namespace

const Model& SceneryLibrary::Get(const std::string& kind) {
  const std::string name = Known(kind);
  auto found = _models.find(name);
  // The reference is to the model itself, not to the map's entry, so adding other models later
  // does not disturb it.
  if (found != _models.end()) return *found->second;
  engine::Scene& scene = GetScene();
  const std::string file = FileOf(name);
  std::shared_ptr<Model> model = engine::ModelLoader::Load(scene.GetContent(), file, scene.GetLog(), Fallback(name));
  if (!model->isFallback) {
    const std::string missing = CheckNodes(name, *model);
    if (!missing.empty()) {
      // Read but not usable: named once, like a file that cannot be read.
      scene.GetLog().Error("Model '" + file + "': " + missing);
      model = Fallback(name);
      model->isFallback = true;
      model->source = file;
    }
  }
  return *_models.emplace(name, std::move(model)).first->second;
}

const Model& SceneryLibrary::GetFar(const std::string& kind) {
  const std::string name = Known(kind);
  const std::string key = name + "_far";
  auto found = _models.find(key);
  if (found != _models.end()) return *found->second;
  // Must come before the far file is considered: it puts the near model in _models, where the
  // fallback below looks it up without testing for its absence.
  const Model& near = Get(name);
  const std::string file = FarFileOf(name);
  std::shared_ptr<const Model> far;
  if (!file.empty() && !near.isFallback) {
    engine::Scene& scene = GetScene();
    std::shared_ptr<Model> loaded = engine::ModelLoader::Load(scene.GetContent(), file, scene.GetLog());
    if (!loaded->isFallback) {
      std::string missing = CheckNodes(name, *loaded);
      // SceneryKit::Add picks a variant by a seed modulo the root count. Seed 5 takes root 2 of
      // three but root 1 of two, so unequal counts would swap variants between near and far.
      if (missing.empty() && RootCount(*loaded) != RootCount(near))
        missing = std::to_string(RootCount(*loaded)) + " variants, but '" + FileOf(name) + "' has " +
                  std::to_string(RootCount(near));
      if (missing.empty())
        far = std::move(loaded);
      else
        scene.GetLog().Error("Model '" + file + "': " + missing);
    }
  }
  // No usable far model: the near one (shared, not a copy) serves far.
  if (!far) far = _models.find(name)->second;
  return *_models.emplace(key, std::move(far)).first->second;
}

std::string SceneryLibrary::FileOf(const std::string& kind) {
  return "models/" + Known(kind) + ".gltf";
}

std::string SceneryLibrary::FarFileOf(const std::string& kind) {
  const std::string name = Known(kind);
  return name == "edge_pole" ? "" : "models/" + name + "_far.gltf";
}

// An empty result means usable; otherwise the text completes the log message. Gates are checked
// for the three parts AddGate moves, other pieces for at least one mesh that is not a shadow.
std::string SceneryLibrary::CheckNodes(const std::string& kind, const Model& model) {
  if (IsGate(kind)) {
    for (const char* part : {"PostLeft", "PostRight", "Banner"})
      if (model.FindNode(part) < 0) return std::string("no node named '") + part + "', which the gate needs";
    return "";
  }
  for (const ModelNode& node : model.nodes)
    if (node.mesh >= 0 && node.name != "Shadow") return "";
  return "no node with a mesh (besides its shadows) to draw the piece with";
}

std::shared_ptr<Model> SceneryLibrary::Fallback(const std::string& kind) {
  auto model = std::make_shared<Model>();
  model->isFallback = true;
  model->materials.push_back({"StandIn", kStandIn});
  const std::string name = Known(kind);
  if (IsGate(name)) {
    const bool finish = name == "finish_arch";
    // AddGate measures these from the nodes: a width of 16 puts the posts at x -8 and 8, and a
    // road 20 wide then stretches them by 1.25.
    const float width = finish ? 16.0f : 13.6f, height = finish ? 6.0f : 6.5f;
    const int root = AddNode(*model, "Fallback", -1, vec3(0.0f), nullptr);
    for (const char* post : {"PostLeft", "PostRight"}) {
      Mesh mesh = StandingBox(vec3(0.6f, height, 0.6f));
      // The fifth letter tells PostLeft from PostRight; left is -x.
      const float side = post[4] == 'L' ? -1.0f : 1.0f;
      // The shadow is a child of its post, so it follows when AddGate moves the post apart.
      AddShadowNode(*model, AddNode(*model, post, root, vec3(side * width * 0.5f, 0.0f, 0.0f), &mesh), 0.9f);
    }
    Mesh banner = engine::MeshBuilder::Box(vec3(width, 1.0f, 0.25f), kStandIn);
    // The banner's own y must be the gate's height, because AddGate reads the model's height from
    // it.
    AddNode(*model, "Banner", root, vec3(0.0f, height, 0.0f), &banner);
    return model;
  }
  // About the piece's size: across, height, along, and its shadow's radius (0: none).
  struct Size {
    const char* kind;
    vec3 size;
    float shadow;
  };
  const Size sizes[] = {
      {"pine_small", {2.2f, 3.2f, 2.2f}, 1.15f}, {"pine", {3.6f, 5.2f, 3.6f}, 1.9f},
      {"pine_tall", {5.0f, 7.5f, 5.0f}, 2.7f},   {"rock", {2.8f, 1.4f, 2.4f}, 1.6f},
      {"mound", {4.4f, 0.8f, 5.2f}, 2.8f},       {"flag", {0.5f, 2.6f, 0.5f}, 0.45f},
      {"fence", {0.3f, 1.2f, 4.0f}, 1.2f},       {"edge_pole", {0.3f, 1.8f, 0.3f}, 0.0f},
  };
  // Entry 4 is the mound, so reordering the table changes this default.
  Size size = sizes[4];
  for (const Size& entry : sizes)
    if (name == entry.kind) size = entry;
  // The ellipsoid takes half sizes and is then raised by half its height: a pine 5.2 high gets a
  // vertical radius of 2.6 and spans 0 to 5.2.
  Mesh mesh = engine::MeshBuilder::Ellipsoid(size.size * 0.5f, 12, 8, kStandIn);
  for (vec3& p : mesh.positions) p.y += size.size.y * 0.5f;
  const int root = AddNode(*model, "Fallback", -1, vec3(0.0f), &mesh);
  if (size.shadow > 0.0f) AddShadowNode(*model, root, size.shadow);
  return model;
}
