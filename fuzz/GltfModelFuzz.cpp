// Any bytes as a model file (.gltf or .glb) whose buffers lie in content/models:
// reading never fails other than with a reason, and a model it gives holds only
// valid references: parents before children, meshes and materials that exist,
// triangle indices within their mesh, finite positions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Model.h"
#include "engine/render/ModelLoader.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::shared_ptr<engine::Model> model = engine::ModelLoader::Parse(
      std::span<const std::uint8_t>(data, size), std::filesystem::path(PENGUIN_CONTENT_DIR) / "models", error);
  if (!model) {
    FuzzCheck(!error.empty(), "a refused file says why");
    return 0;
  }
  for (std::size_t i = 0; i < model->nodes.size(); ++i) {
    const engine::ModelNode& node = model->nodes[i];
    FuzzCheck(node.parent < static_cast<int>(i), "a parent comes before its children");
    FuzzCheck(node.mesh < static_cast<int>(model->meshes.size()), "a node's mesh exists");
  }
  for (const engine::ModelMesh& mesh : model->meshes) {
    FuzzCheck(mesh.mesh != nullptr, "a mesh has geometry");
    const engine::Mesh& geometry = *mesh.mesh;
    FuzzCheck(geometry.indices.size() % 3 == 0, "meshes are triangles");
    for (std::uint32_t index : geometry.indices) FuzzCheck(index < geometry.positions.size(), "indices are in range");
    for (const engine::vec3& p : geometry.positions)
      FuzzCheck(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "positions are finite");
    FuzzCheck(geometry.colors.size() == geometry.positions.size(), "every vertex has a colour");
    for (int material : mesh.materials)
      FuzzCheck(material >= 0 && material < static_cast<int>(model->materials.size()), "materials exist");
  }
  return 0;
}
