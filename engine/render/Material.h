#pragma once

#include <memory>
#include <string>

#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Shader;

// A shader with property values. Shared by every renderer that uses it; per-renderer
// differences go in the renderer's MaterialPropertyBlock, never here.
class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // A copy with the same shader and values.
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  const std::shared_ptr<Shader>& GetShader() const { return _shader; }
  void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }
  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  void SetFloat(int id, float value) { _properties.SetFloat(id, value); }
  void SetVector(int id, vec4 value) { _properties.SetVector(id, value); }
  // Colour r, g, b, a in 0..1.
  void SetColor(int id, vec4 value) { _properties.SetColor(id, value); }
  void SetMatrix(int id, const glm::mat4& value) { _properties.SetMatrix(id, value); }
  void SetTexture(int id, std::shared_ptr<Texture> texture) { _properties.SetTexture(id, std::move(texture)); }
  // Non-owning: the caller keeps the texture alive while the material refers to it.
  void SetTextureRef(int id, const Texture* texture) { _properties.SetTextureRef(id, texture); }

  float GetFloat(int id) const { return _properties.GetFloat(id); }
  vec4 GetVector(int id) const { return _properties.GetVector(id); }
  vec4 GetColor(int id) const { return _properties.GetColor(id); }
  const Texture* GetTexture(int id) const { return _properties.GetTexture(id); }
  bool HasProperty(int id) const { return _properties.Has(id); }

  const MaterialPropertyBlock& GetProperties() const { return _properties; }
  // Order among the scene's renderers: the shader's queue unless set (>= 0).
  int GetRenderQueue() const;
  void SetRenderQueue(int queue) { _renderQueue = queue; }

 private:
  std::shared_ptr<Shader> _shader;
  std::string _name;
  MaterialPropertyBlock _properties;
  int _renderQueue = -1;
};

}  // namespace engine
