#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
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
// The segment also keeps, on the CPU, which mask rows may hold ice: those with
// blue in the level mask and those a stroke may have reached since. A row not
// listed is clear for sure, so the road can draw the parts of the segment that
// read only such rows with a cheaper snow-only shader.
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
  // Also lists the mask rows the level mask's blue may reach (all rows for a texture
  // whose texels are not kept on the CPU).
  void SetLevelMask(const engine::Texture* texture2D);

  // Lists the mask rows a stroke from `start` to `end` (world points) of `radius`
  // world units may paint: those of the segment's triangles it can reach. Called by
  // the paint manager for every stroke it draws into this segment's mask.
  void NoteStroke(engine::vec3 start, engine::vec3 end, float radius);
  // Whether mask row `row` (0 the bottom row, v = 0) may hold ice; false out of range.
  bool MayHoldIce(int row) const { return row >= 0 && row < TEXTURE_HEIGHT && _iceRows[static_cast<std::size_t>(row)]; }
  // Changes whenever rows are added to the list or it is refilled.
  std::uint64_t GetIceRowsVersion() const { return _iceRowsVersion; }

  void OnDestroy() override;

 private:
  void ReleaseTextures();
  void NoteLevelMaskRows(const engine::Texture* texture2D);
  void NoteRows(int from, int to);

  std::unique_ptr<engine::RenderTexture> _maskRenderTexture;
  std::unique_ptr<engine::RenderTexture> _swapTexture;
  engine::Ref<engine::Renderer> _renderer;
  std::array<bool, TEXTURE_HEIGHT> _iceRows{};
  std::uint64_t _iceRowsVersion = 0;
};
