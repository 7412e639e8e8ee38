/*
 * Gives the answers a renderer falls back on when it has no material, override block or extent of
 * its own.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Transform.h"

namespace engine {

// The static empty pointer gives an empty list something to return by reference that outlives the
// call.
const std::shared_ptr<Material>& Renderer::GetSharedMaterialPtr() const {
  static const std::shared_ptr<Material> none;
  return _materials.empty() ? none : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _materials.clear();
  if (material) _materials.push_back(std::move(material));
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
  if (_overrides)
    block = *_overrides;
  else
    block.Clear();
}

Bounds Renderer::GetBounds() const {
  const vec3 p = GetTransform().GetPosition();
  return {p, p};
}

int Renderer::GetRenderQueue() const {
  const Material* material = GetSharedMaterial();
  return material ? material->GetRenderQueue() : 2000;
}

}  // namespace engine
