#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;
class Texture2D;

// Draws a sprite in the world: a quad in its object's local x-y plane, centred on
// the object, facing along its -z (seen from a camera looking along +z), tinted by
// a colour whose alpha fades it. Alpha blended over the scene, depth tested but
// not written, fogged. Without a sprite it draws a solid quad of the colour, one
// unit on a side.
class SpriteRenderer : public Renderer {
 public:
  // Texels per world unit: a 100 x 50 texel sprite is 1 x 0.5 units at scale 1.
  float pixelsPerUnit = 100.0f;

  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  // Tint r, g, b, a in 0..1 (default opaque white).
  vec4 GetColor() const { return _color; }
  void SetColor(vec4 color) { _color = color; }
  float GetAlpha() const { return _color.w; }
  void SetAlpha(float alpha) { _color.w = alpha; }

  // Size of the quad in local units (before the object's scale).
  vec2 GetLocalSize() const;
  // The quad carried through the object's transform (world units).
  Bounds GetBounds() const override;
  const Mesh* GetDrawMesh() const override { return &_mesh; }
  int GetRenderQueue() const override { return 3000; }
  void Render(const RenderView& view) override;

 private:
  void RebuildMesh();

  std::shared_ptr<const Sprite> _sprite;
  vec4 _color{1.0f};
  Mesh _mesh;
  std::shared_ptr<Texture2D> _white;
};

}  // namespace engine
