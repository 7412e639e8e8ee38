#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
class RenderTexture;
class Texture;
}  // namespace engine

// One road segment's paint mask: a 96 x 256 render texture laid over the segment's
// mesh through its texture coordinates (u across the road over the 96 columns, v
// along it over the 256 rows). Its blue channel marks ice: the road material shows
// ice from it, strokes paint into it and the on-ice test reads texels of it back.
// The swap texture is a copy of the mask kept equal to it after every stroke, from
// which the paint shader reads the mask's previous state. The segment owns both
// textures; others borrow them through the accessors.
class Paintable : public engine::Component {
 public:
  // Mask size in texels.
  static constexpr int TEXTURE_WIDTH = 96;
  static constexpr int TEXTURE_HEIGHT = 256;

  Paintable();
  ~Paintable() override;

  // Shader property id of "_MaskTexture", the road material's mask.
  const int maskTextureID;

  // The paint mask, nullptr until SetLevelMask ran.
  engine::RenderTexture* GetMask() const { return _maskRenderTexture.get(); }
  // The swap texture, nullptr until SetLevelMask ran.
  engine::RenderTexture* GetSwapTexture() const { return _swapTexture.get(); }
  // The renderer on this segment's own object, nullptr until SetLevelMask ran.
  engine::Renderer* GetRenderer() const { return _renderer.Get(); }

  // Creates the mask and the swap texture (96 x 256, no depth, bilinear), fills both
  // with `texture2D` stretched over them, and shows the mask on this object's
  // renderer through a per-renderer override of "_MaskTexture" (the shared road
  // material stays as it is). A null texture leaves both masks clear (all snow).
  // Called once per segment at level load; a second call refills the same textures.
  void SetLevelMask(const engine::Texture* texture2D);

  void OnDestroy() override;

 private:
  void ReleaseTextures();

  std::unique_ptr<engine::RenderTexture> _maskRenderTexture;
  std::unique_ptr<engine::RenderTexture> _swapTexture;
  engine::Ref<engine::Renderer> _renderer;
};
