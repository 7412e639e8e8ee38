#include "game/paint/Paintable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TexelReach.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/paint/RoadSegmentRenderer.h"

namespace {

std::unique_ptr<engine::RenderTexture> MakeMaskTexture() {
  auto texture = std::make_unique<engine::RenderTexture>(Paintable::TEXTURE_WIDTH, Paintable::TEXTURE_HEIGHT, 0);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  return texture;
}

// The bits of columns x0 .. x1 - 1 of a mask row (clamped to the mask).
std::array<std::uint64_t, 2> ColumnBits(int x0, int x1) {
  std::array<std::uint64_t, 2> bits{};
  x0 = std::max(x0, 0);
  x1 = std::min(x1, Paintable::TEXTURE_WIDTH);
  for (int word = 0; word < 2; ++word) {
    const int from = std::max(x0 - 64 * word, 0), to = std::min(x1 - 64 * word, 64);
    if (to <= from) continue;
    const std::uint64_t below = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
    bits[static_cast<std::size_t>(word)] = below & ~((std::uint64_t{1} << from) - 1);
  }
  return bits;
}

// The mask texels (along one axis, `size` of them) that a bilinear copy stretching
// a source of `sourceSize` texels over the mask can take from source texel `x`:
// a mask texel whose centre falls within one source texel of x's centre. One more
// each side for rounding. Out-of-range ends are clamped, or wrapped round for a
// repeating source, whose edge texels blend with the opposite edge.
template <typename Mark>
void StretchReach(int x, int sourceSize, int size, bool repeat, Mark mark) {
  const float scale = static_cast<float>(size) / static_cast<float>(sourceSize);
  const int from = static_cast<int>(std::floor((static_cast<float>(x) - 0.5f) * scale - 0.5f)) - 1;
  const int to = static_cast<int>(std::ceil((static_cast<float>(x) + 1.5f) * scale - 0.5f)) + 1;
  if (!repeat || (from >= 0 && to < size) || to - from + 1 >= size) {
    mark(std::clamp(from, 0, size - 1), std::clamp(to, 0, size - 1));
  } else if (from < 0) {
    mark(0, to);
    mark(from + size, size - 1);
  } else {
    mark(from, size - 1);
    mark(0, to - size);
  }
}

}  // namespace

Paintable::Paintable() : maskTextureID(engine::Shader::PropertyToID("_MaskTexture")) {}

Paintable::~Paintable() {
  ReleaseTextures();
}

void Paintable::SetLevelMask(const engine::Texture* texture2D) {
  if (!_maskRenderTexture) _maskRenderTexture = MakeMaskTexture();
  if (!_swapTexture) _swapTexture = MakeMaskTexture();
  if (texture2D) {
    engine::Graphics::Blit(*texture2D, *_maskRenderTexture);
    engine::Graphics::Blit(*texture2D, *_swapTexture);
  } else {
    // Through a command buffer, which draws where strokes draw.
    engine::CommandBuffer clear("Clear mask");
    for (engine::RenderTexture* texture : {_maskRenderTexture.get(), _swapTexture.get()}) {
      clear.SetRenderTarget(*texture);
      clear.ClearRenderTarget(false, true, engine::vec4(0.0f));
    }
    engine::Graphics::ExecuteCommandBuffer(clear);
  }

  NoteLevelMaskIce(texture2D);

  _renderer = GetComponent<engine::Renderer>();
  // What strokes and the road's draws of this segment need is made now, not when
  // the first stroke or the first sight of it comes mid-race.
  if (const engine::Mesh* mesh = _renderer.Get() ? _renderer->GetDrawMesh() : nullptr)
    mesh->GetTriangleBoxes(0, static_cast<std::uint32_t>(mesh->indices.size() / 3 * 3));
  if (auto* road = GetComponent<RoadSegmentRenderer>(); road && GetScene().IsDrawn()) road->Prepare();
  if (engine::Renderer* renderer = _renderer.Get()) {
    engine::MaterialPropertyBlock block;
    block.SetTextureRef(maskTextureID, _maskRenderTexture.get());
    renderer->SetPropertyBlock(block);
    // Strokes look up the segment's triangles near the brush: set that up now, at
    // level load, rather than in the first frame that paints here.
    if (const engine::Mesh* mesh = renderer->GetDrawMesh()) engine::PrepareTexelsNearBox(*mesh, 0);
  }
}

void Paintable::NoteLevelMaskIce(const engine::Texture* texture2D) {
  ++_iceVersion;
  // Only the road's draws need the list: a scene that is not drawn lists every
  // texel rather than look at the level mask.
  if (!GetScene().IsDrawn()) {
    _ice.fill(ColumnBits(0, TEXTURE_WIDTH));
    return;
  }
  _ice.fill(RowBits{});
  if (!texture2D) return;
  const engine::CpuTexelView texels = texture2D->GetCpuTexels();
  // Only RGBA texels kept on the CPU can be looked at; any other texture may be
  // blue anywhere (an alpha-only one is even white, so blue, everywhere).
  if (!texels.data || texels.channels != 4 || texels.width <= 0 || texels.height <= 0) {
    _ice.fill(ColumnBits(0, TEXTURE_WIDTH));
    return;
  }
  const bool repeat = texture2D->GetWrapMode() == engine::WrapMode::Repeat;
  for (int y = 0; y < texels.height; ++y) {
    // The mask columns this source row's blue texels reach.
    const std::uint8_t* row = texels.data + static_cast<std::size_t>(y) * texels.width * 4;
    RowBits columns{};
    for (int x = 0; x < texels.width; ++x) {
      if (row[x * 4 + 2] == 0) continue;
      StretchReach(x, texels.width, TEXTURE_WIDTH, repeat, [&](int from, int to) {
        const RowBits bits = ColumnBits(from, to + 1);
        columns[0] |= bits[0];
        columns[1] |= bits[1];
      });
    }
    if (!columns[0] && !columns[1]) continue;
    StretchReach(y, texels.height, TEXTURE_HEIGHT, repeat, [&](int from, int to) {
      for (int r = from; r <= to; ++r) {
        RowBits& ice = _ice[static_cast<std::size_t>(r)];
        ice[0] |= columns[0];
        ice[1] |= columns[1];
      }
    });
  }
}

void Paintable::NoteIce(const engine::TexelRect& texels) {
  const RowBits bits = ColumnBits(texels.x0, texels.x1);
  bool added = false;
  for (int row = std::max(texels.y0, 0); row < std::min(texels.y1, TEXTURE_HEIGHT); ++row) {
    RowBits& ice = _ice[static_cast<std::size_t>(row)];
    added = added || (bits[0] & ~ice[0]) != 0 || (bits[1] & ~ice[1]) != 0;
    ice[0] |= bits[0];
    ice[1] |= bits[1];
  }
  if (added) ++_iceVersion;
}

bool Paintable::MayHoldIce(const engine::TexelRect& texels) const {
  const RowBits bits = ColumnBits(texels.x0, texels.x1);
  for (int row = std::max(texels.y0, 0); row < std::min(texels.y1, TEXTURE_HEIGHT); ++row) {
    const RowBits& ice = _ice[static_cast<std::size_t>(row)];
    if ((ice[0] & bits[0]) != 0 || (ice[1] & bits[1]) != 0) return true;
  }
  return false;
}

bool Paintable::MayHoldIce(int column, int row) const {
  return column >= 0 && column < TEXTURE_WIDTH && MayHoldIce(engine::TexelRect{column, row, column + 1, row + 1});
}

void Paintable::OnDestroy() {
  ReleaseTextures();
}

void Paintable::ReleaseTextures() {
  // The renderer may outlive this component; it must not keep pointing at a freed mask.
  if (engine::Renderer* renderer = _renderer.Get(); renderer && _maskRenderTexture) {
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    if (block.GetTexture(maskTextureID) == _maskRenderTexture.get()) renderer->ClearPropertyBlock();
  }
  if (_maskRenderTexture) _maskRenderTexture->Release();
  _maskRenderTexture.reset();
  if (_swapTexture) _swapTexture->Release();
  _swapTexture.reset();
}
