/*
 * Takes the name from the shader once, at construction; the queue is looked up on each call.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {
  if (_shader) _name = _shader->GetName();
}

int Material::GetRenderQueue() const {
  if (_renderQueue >= 0) return _renderQueue;
  return _shader ? _shader->GetRenderQueue() : 2000;
}

}  // namespace engine
