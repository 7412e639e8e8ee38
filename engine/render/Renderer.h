#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of every component the forward renderer draws (meshes, particles, trails,
// 3D text). Holds the shared materials and an optional per-renderer override
// block; the shared materials are never changed through a renderer.
class Renderer : public Component {
 public:
  // The first shared material (nullptr when none).
  Material* GetSharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }
  const std::shared_ptr<Material>& GetSharedMaterialPtr() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // One material per sub-mesh; the last one also serves any further sub-meshes.
  const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }

  // Copies `block` as this renderer's overrides: its values win over the shared
  // material's, for this renderer only.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _overrides = block; }
  // Copies the current overrides into `block` (empties it when there are none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  bool HasPropertyBlock() const { return _overrides.has_value(); }
  void ClearPropertyBlock() { _overrides.reset(); }
  // The overrides, nullptr when none.
  const MaterialPropertyBlock* GetOverrides() const { return _overrides ? &*_overrides : nullptr; }

  // World-space box around what is drawn.
  virtual Bounds GetBounds() const;
  // The mesh a command buffer draws for this renderer (nullptr when there is none).
  virtual const Mesh* GetDrawMesh() const { return nullptr; }
  // Draw order among renderers: the first material's queue (2000 opaque, 3000 transparent).
  virtual int GetRenderQueue() const;
  // Among transparent renderers of the same queue, a higher order is drawn later
  // (over lower ones) whatever their distance; equal orders go far to near.
  int sortingOrder = 0;
  // Whether a camera may skip this renderer when its bounds lie wholly outside the
  // view. Off by default: only renderers whose bounds are kept exact opt in (large
  // still meshes such as a level's scenery).
  bool frustumCulling = false;
  // A camera skips this renderer while the nearest point of its bounds lies farther
  // than this from it (0: never); for things the fog has wholly hidden by then.
  float drawDistance = 0.0f;
  // Draws for one camera; called by the forward renderer with a GL context current.
  virtual void Render(const RenderView& view) = 0;

 protected:
  std::vector<std::shared_ptr<Material>> _materials;
  std::optional<MaterialPropertyBlock> _overrides;
};

}  // namespace engine
