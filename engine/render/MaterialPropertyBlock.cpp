/*
 * Keeps property values as a flat list of id and value pairs searched from the front. Set replaces
 * an entry found by id and appends otherwise, so an id occurs once at most. The getters go through
 * Find and treat a value of another kind as unset.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::Set(int id, Value value) {
  for (auto& entry : _values)
    if (entry.first == id) {
      entry.second = std::move(value);
      return;
    }
  _values.emplace_back(id, std::move(value));
}

const MaterialPropertyBlock::Value* MaterialPropertyBlock::Find(int id) const {
  for (const auto& entry : _values)
    if (entry.first == id) return &entry.second;
  return nullptr;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
  const Value* v = Find(id);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

vec4 MaterialPropertyBlock::GetVector(int id, vec4 fallback) const {
  const Value* v = Find(id);
  return v && std::holds_alternative<vec4>(*v) ? std::get<vec4>(*v) : fallback;
}

glm::mat4 MaterialPropertyBlock::GetMatrix(int id, const glm::mat4& fallback) const {
  const Value* v = Find(id);
  return v && std::holds_alternative<glm::mat4>(*v) ? std::get<glm::mat4>(*v) : fallback;
}

const Texture* MaterialPropertyBlock::GetTexture(int id) const {
  const Value* v = Find(id);
  if (!v) return nullptr;
  // Owned and borrowed textures read alike; an entry holding a null pointer gives nullptr although
  // Has reports it.
  if (auto* owned = std::get_if<std::shared_ptr<Texture>>(v)) return owned->get();
  if (auto* ref = std::get_if<const Texture*>(v)) return *ref;
  return nullptr;
}

}  // namespace engine
