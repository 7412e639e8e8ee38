#include "game/paint/Paintable.h"

#include "engine/render/Graphics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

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

  _renderer = GetComponent<engine::Renderer>();
  if (engine::Renderer* renderer = _renderer.Get()) {
    engine::MaterialPropertyBlock block;
    block.SetTextureRef(maskTextureID, _maskRenderTexture.get());
    renderer->SetPropertyBlock(block);
  }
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
