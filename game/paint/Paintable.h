#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/CpuTexels.h"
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
//
// The segment also keeps, on the CPU, which mask texels may hold ice: those the
// level mask's blue may reach and those inside the rectangle of every stroke drawn
// since. A texel not listed is clear for sure, so the road can draw the triangles
// that read only such texels with a cheaper snow-only shader.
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
  // Also lists the mask texels the level mask's blue may reach (all of them for a
  // texture whose texels are not kept on the CPU, and in a scene that is not drawn,
  // where nobody asks).
  void SetLevelMask(const engine::Texture* texture2D);

  // Lists the texels of `texels` as ones that may hold ice: the paint manager gives
  // it the rectangle every stroke into this mask is drawn in, before the stroke.
  void NoteIce(const engine::TexelRect& texels);
  // Whether any texel of `texels` (clamped to the mask) may hold ice.
  bool MayHoldIce(const engine::TexelRect& texels) const;
  // Whether texel (column, row) may hold ice (row 0 the bottom row, v = 0); false
  // out of range.
  bool MayHoldIce(int column, int row) const;
  // Changes whenever texels are added to the list or it is refilled.
  std::uint64_t GetIceVersion() const { return _iceVersion; }

  void OnDestroy() override;

 private:
  void ReleaseTextures();
  void NoteLevelMaskIce(const engine::Texture* texture2D);

  // One bit per mask column of a row: columns 0 .. 63 in the first word, the rest
  // in the second.
  using RowBits = std::array<std::uint64_t, 2>;
  static_assert(TEXTURE_WIDTH <= 128, "a mask row's columns fit in two words");

  std::unique_ptr<engine::RenderTexture> _maskRenderTexture;
  std::unique_ptr<engine::RenderTexture> _swapTexture;
  engine::Ref<engine::Renderer> _renderer;
  std::array<RowBits, TEXTURE_HEIGHT> _ice{};
  std::uint64_t _iceVersion = 0;
};
