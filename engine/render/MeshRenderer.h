#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform with the shared materials (one per
// sub-mesh) and the renderer's own overrides.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

  const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

  // The mesh's bounds carried through the object's transform (world units).
  Bounds GetBounds() const override;
  const Mesh* GetDrawMesh() const override { return _mesh.get(); }
  void Render(const RenderView& view) override;

 private:
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
