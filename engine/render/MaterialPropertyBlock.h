#pragma once

#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"

namespace engine {

class Texture;

// A set of shader property values by property id (Shader::PropertyToID): floats,
// four-component vectors and colours, matrices and textures. A Material holds one
// for its own values; a renderer can hold one more whose values override the
// shared material's for that renderer alone. Setting a property that is already
// there overwrites it in place without allocating.
class MaterialPropertyBlock {
 public:
  using Value = std::variant<float, vec4, glm::mat4, std::shared_ptr<Texture>, const Texture*>;

  void SetFloat(int id, float value) { Set(id, value); }
  void SetVector(int id, vec4 value) { Set(id, value); }
  // Colour r, g, b, a in 0..1.
  void SetColor(int id, vec4 value) { Set(id, value); }
  void SetMatrix(int id, const glm::mat4& value) { Set(id, value); }
  // The block shares ownership of the texture.
  void SetTexture(int id, std::shared_ptr<Texture> texture) { Set(id, std::move(texture)); }
  // Non-owning: the caller keeps the texture alive while the block refers to it.
  void SetTextureRef(int id, const Texture* texture) { Set(id, texture); }

  // The value or `fallback` when unset (or of another kind).
  float GetFloat(int id, float fallback = 0.0f) const;
  vec4 GetVector(int id, vec4 fallback = vec4(0.0f)) const;
  vec4 GetColor(int id, vec4 fallback = vec4(0.0f)) const { return GetVector(id, fallback); }
  glm::mat4 GetMatrix(int id, const glm::mat4& fallback = glm::mat4(1.0f)) const;
  // The texture set for `id`, nullptr when none.
  const Texture* GetTexture(int id) const;

  bool Has(int id) const { return Find(id) != nullptr; }
  bool IsEmpty() const { return _values.empty(); }
  void Clear() { _values.clear(); }
  // The stored value, nullptr when unset.
  const Value* Find(int id) const;

 private:
  void Set(int id, Value value);

  std::vector<std::pair<int, Value>> _values;
};

}  // namespace engine
