#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// A texture the GPU draws into: RGBA8 colour, optionally a depth buffer (for
// cameras; paint masks have none). Its GPU copy is made on first use while a GL
// context is current and starts transparent black.
class RenderTexture : public Texture {
 public:
  // width x height texels; `depthBits` 0 (no depth) or 24.
  RenderTexture(int width, int height, int depthBits = 0);
  ~RenderTexture() override;

  int GetDepthBits() const { return _depthBits; }
  // Makes the GPU copy now; false without a GL context or when the GPU refuses.
  bool Create();
  // Frees the GPU copy; the next use makes a new, cleared one.
  void Release();
  bool IsCreated() const;

  std::uint32_t GetNativeTexture() const override;
  // The framebuffer that draws into this texture (created when needed), 0 without a context.
  std::uint32_t GetNativeFramebuffer() const;

 private:
  bool EnsureCreated() const;

  int _depthBits;
  mutable void* _context = nullptr;
  mutable std::uint32_t _texture = 0;
  mutable std::uint32_t _framebuffer = 0;
  mutable std::uint32_t _depth = 0;
};

}  // namespace engine
