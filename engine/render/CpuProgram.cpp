/*
 * Looks up a draw's property values and vertex indices; the typed getters share one layered search
 * and convert what it finds.
 */
#include "engine/render/CpuProgram.h"

#include "engine/render/Mesh.h"

namespace engine {

// Null layers are passed over. The first value of any type ends the search, so a texture in an
// earlier layer hides a later float and GetFloat gives 0.
const MaterialPropertyBlock::Value* CpuProperties::Find(int id) const {
  for (const MaterialPropertyBlock* layer : _layers)
    if (layer)
      if (const MaterialPropertyBlock::Value* value = layer->Find(id)) return value;
  return _defaults.Find(id);
}

float CpuProperties::GetFloat(int id) const {
  const MaterialPropertyBlock::Value* value = Find(id);
  if (!value) return 0.0f;
  if (const auto* f = std::get_if<float>(value)) return *f;
  if (const auto* v = std::get_if<vec4>(value)) return v->x;
  return 0.0f;
}

vec4 CpuProperties::GetVector(int id) const {
  const MaterialPropertyBlock::Value* value = Find(id);
  if (!value) return vec4(0.0f);
  if (const auto* f = std::get_if<float>(value)) return vec4(*f);
  if (const auto* v = std::get_if<vec4>(value)) return *v;
  return vec4(0.0f);
}

const Texture* CpuProperties::GetTexture(int id) const {
  const MaterialPropertyBlock::Value* value = Find(id);
  if (!value) return nullptr;
  // The bare pointer shares no ownership, so it must not outlive the stored value.
  if (const auto* owned = std::get_if<std::shared_ptr<Texture>>(value)) return owned->get();
  if (const auto* ref = std::get_if<const Texture*>(value)) return *ref;
  return nullptr;
}

// Unchecked: with indices, `i` must be below their count.
std::uint32_t CpuDraw::VertexAt(std::uint32_t i) const {
  return mesh.indices.empty() ? i : mesh.indices[i];
}

}  // namespace engine
