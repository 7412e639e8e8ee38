#include "game/paint/Paintable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TexelReach.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "game/paint/RoadSegmentRenderer.h"

namespace {

std::unique_ptr<engine::RenderTexture> MakeMaskTexture() {
  auto texture = std::make_unique<engine::RenderTexture>(Paintable::TEXTURE_WIDTH, Paintable::TEXTURE_HEIGHT, 0);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  return texture;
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
    for (engine::RenderTexture* texture : {_maskRenderTexture.get(), _swapTexture.get()}) {
      engine::Graphics::SetRenderTarget(texture);
      engine::Graphics::ClearRenderTarget(false, true, engine::vec4(0.0f));
    }
    engine::Graphics::SetRenderTarget(nullptr);
  }

  NoteLevelMaskRows(texture2D);

  _renderer = GetComponent<engine::Renderer>();
  // What strokes and the road's draws of this segment need is made now, not when
  // the first stroke or the first sight of it comes mid-race.
  if (const engine::Mesh* mesh = _renderer.Get() ? _renderer->GetDrawMesh() : nullptr)
    mesh->GetTriangleBoxes(0, static_cast<std::uint32_t>(mesh->indices.size() / 3 * 3));
  if (auto* road = GetComponent<RoadSegmentRenderer>()) road->Prepare();
  if (engine::Renderer* renderer = _renderer.Get()) {
    engine::MaterialPropertyBlock block;
    block.SetTextureRef(maskTextureID, _maskRenderTexture.get());
    renderer->SetPropertyBlock(block);
    // Strokes look up the segment's triangles near the brush: set that up now, at
    // level load, rather than in the first frame that paints here.
    if (const engine::Mesh* mesh = renderer->GetDrawMesh()) engine::PrepareTexelsNearBox(*mesh, 0);
  }
}

void Paintable::NoteLevelMaskRows(const engine::Texture* texture2D) {
  _iceRows.fill(false);
  ++_iceRowsVersion;
  if (!texture2D) return;
  const engine::CpuTexelView texels = texture2D->GetCpuTexels();
  // Only RGBA texels kept on the CPU can be looked at; any other texture may be
  // blue anywhere (an alpha-only one is even white, so blue, everywhere).
  if (!texels.data || texels.channels != 4 || texels.width <= 0 || texels.height <= 0) {
    NoteRows(0, TEXTURE_HEIGHT - 1);
    return;
  }
  // The copy into the mask stretches the texture over it with bilinear filtering:
  // a source row reaches the mask rows whose centres lie within one source row of
  // its centre.
  const float scale = static_cast<float>(TEXTURE_HEIGHT) / static_cast<float>(texels.height);
  for (int y = 0; y < texels.height; ++y) {
    const std::uint8_t* row = texels.data + static_cast<std::size_t>(y) * texels.width * 4;
    bool blue = false;
    for (int x = 0; x < texels.width && !blue; ++x) blue = row[x * 4 + 2] != 0;
    if (!blue) continue;
    NoteRows(static_cast<int>(std::floor(static_cast<float>(y - 1) * scale)),
             static_cast<int>(std::ceil(static_cast<float>(y + 2) * scale)));
  }
}

void Paintable::NoteStroke(engine::vec3 start, engine::vec3 end, float radius) {
  const engine::Renderer* renderer = _renderer.Get();
  const engine::Mesh* mesh = renderer ? renderer->GetDrawMesh() : nullptr;
  if (!mesh || mesh->indices.empty() || mesh->uvs.size() != mesh->positions.size()) {
    NoteRows(0, TEXTURE_HEIGHT - 1);
    return;
  }
  // The stroke's box, grown by the radius and a little room, in the mesh's own
  // space: the triangles whose boxes it misses hold no texel within the radius.
  const glm::mat4 toLocal = glm::inverse(renderer->GetTransform().GetLocalToWorldMatrix());
  const float reach = std::max(radius, 0.0f) + 0.05f;
  const engine::vec3 low = glm::min(start, end) - reach, high = glm::max(start, end) + reach;
  engine::vec3 localLow(1e30f), localHigh(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const engine::vec3 p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
    const engine::vec3 local = engine::vec3(toLocal * engine::vec4(p, 1.0f));
    localLow = glm::min(localLow, local);
    localHigh = glm::max(localHigh, local);
  }
  const auto& indices = mesh->indices;
  const auto count = static_cast<std::uint32_t>(indices.size() / 3 * 3);
  const std::size_t vertexCount = mesh->uvs.size();
  mesh->GetTriangleBoxes(0, count).Query(localLow, localHigh, [&](std::uint32_t i) {
    float vLow = 1e30f, vHigh = -1e30f;
    for (std::uint32_t k = 0; k < 3; ++k) {
      const std::uint32_t vertex = indices[i + k];
      if (vertex >= vertexCount) return;
      vLow = std::min(vLow, mesh->uvs[vertex].y);
      vHigh = std::max(vHigh, mesh->uvs[vertex].y);
    }
    // The mask rows whose centres the triangle covers, one more each side.
    NoteRows(static_cast<int>(std::floor(vLow * TEXTURE_HEIGHT - 1.5f)),
             static_cast<int>(std::ceil(vHigh * TEXTURE_HEIGHT + 0.5f)));
  });
}

void Paintable::NoteRows(int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, TEXTURE_HEIGHT - 1);
  bool added = false;
  for (int row = from; row <= to; ++row) {
    bool& ice = _iceRows[static_cast<std::size_t>(row)];
    added = added || !ice;
    ice = true;
  }
  if (added) ++_iceRowsVersion;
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
