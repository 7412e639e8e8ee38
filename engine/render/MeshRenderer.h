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

  // A coarser mesh drawn instead of the mesh while the renderer's bounds stand less
  // than `screenHeight` (a share of the view's height) tall: far objects cost the
  // rasterizer fewer triangles than they have pixels. Null: always the mesh.
  void SetFarMesh(std::shared_ptr<Mesh> mesh, float screenHeight);
  // A coarser mesh drawn instead of the mesh while the nearest point of the
  // renderer's bounds lies farther than `distance` from the camera: for a wide
  // object (a stretch of scenery) whose height on screen says little about how far
  // its parts are, but all of whose parts are at least that far then.
  void SetFarMeshBeyond(std::shared_ptr<Mesh> mesh, float distance);
  const std::shared_ptr<Mesh>& GetFarMesh() const { return _farMesh; }
  // The mesh drawn for `view`.
  const Mesh* MeshFor(const RenderView& view) const;

  // The mesh's bounds carried through the object's transform (world units).
  Bounds GetBounds() const override;
  const Mesh* GetDrawMesh() const override { return _mesh.get(); }
  void Render(const RenderView& view) override;

 private:
  std::shared_ptr<Mesh> _mesh;
  std::shared_ptr<Mesh> _farMesh;
  float _farScreenHeight = 0.0f;
  float _farDistance = 0.0f;
};

}  // namespace engine
