#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace engine {

vec2 SpriteRenderer::GetLocalSize() const {
  if (!_sprite) return vec2(1.0f);
  // The divisor is held at 1e-6 or more, so a zero or negative pixelsPerUnit can neither divide by
  // zero nor mirror the quad.
  return _sprite->GetPixelSize() / std::max(pixelsPerUnit, 1e-6f);
}

Bounds SpriteRenderer::GetBounds() const {
  const vec2 half = GetLocalSize() * 0.5f;
  const glm::mat4 m = GetTransform().GetLocalToWorldMatrix();
  Bounds world;
  for (int i = 0; i < 4; ++i) {
    const vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, 0.0f);
    const vec3 p = vec3(m * vec4(corner, 1.0f));
    // The first corner seeds both ends, so the box covers only the transformed corners and not
    // Bounds' starting value.
    if (i == 0) world.min = world.max = p;
    world.Encapsulate(p);
  }
  return world;
}

void SpriteRenderer::RebuildMesh() {
  const vec2 half = GetLocalSize() * 0.5f;
  const vec4 uv = _sprite ? _sprite->GetUvRect() : vec4(0.0f, 0.0f, 1.0f, 1.0f);
  _mesh.positions = {
      {-half.x, -half.y, 0.0f}, {half.x, -half.y, 0.0f}, {half.x, half.y, 0.0f}, {-half.x, half.y, 0.0f}};
  _mesh.uvs = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  _mesh.normals.assign(4, vec3(0.0f, 0.0f, -1.0f));
  _mesh.colors.assign(4, _color);
  // Both triangles wind so that their geometric normal is -z, matching the normals above.
  _mesh.indices = {0, 2, 1, 0, 3, 2};
  _mesh.RecalculateBounds();
  _mesh.MarkChanged();
}

void SpriteRenderer::Render(const RenderView& view) {
  if (!Graphics::IsAvailable() || _color.w <= 0.0f) return;
  static const int mainTexId = Shader::PropertyToID("_MainTex");
  if (_materials.empty()) {
    // Made on first draw, when the shared content is known to be reachable.
    SetSharedMaterial(
        std::make_shared<Material>(Shader::Load(GetScene().GetContent(), "Particle", GetScene().GetLog())));
  }
  if (!_white) _white = Texture2D::Solid(1, 1, vec4(1.0f));
  const Texture* texture = _sprite && _sprite->GetTexture() ? _sprite->GetTexture().get() : _white.get();
  _materials.front()->SetTextureRef(mainTexId, texture);
  RebuildMesh();
  Graphics::DrawMesh(_mesh, GetTransform().GetLocalToWorldMatrix(), *_materials.front(), 0, -1, GetOverrides(),
                     view.globals);
}

}  // namespace engine
