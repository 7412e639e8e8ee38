#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class CpuGraphicsDevice;
struct CpuTexels;

// A texture the GPU draws into: RGBA8 colour, optionally a depth buffer (for
// cameras; paint masks have none). Its GPU copy is made on first use while a GL
// context is current and starts transparent black. While a CPU graphics device is
// current, its texels live on the CPU instead (made on first use, transparent black).
class RenderTexture : public Texture {
 public:
  // width x height texels; `depthBits` 0 (no depth) or 24.
  RenderTexture(int width, int height, int depthBits = 0);
  ~RenderTexture() override;

  int GetDepthBits() const { return _depthBits; }
  // Makes the GPU copy (or the CPU texels) now; false without a graphics device or
  // when the GPU refuses.
  bool Create();
  // Frees the GPU copy and the CPU texels; the next use makes new, cleared ones.
  void Release();
  bool IsCreated() const;

  std::uint32_t GetNativeTexture() const override;
  // The framebuffer that draws into this texture (created when needed), 0 without a context.
  std::uint32_t GetNativeFramebuffer() const;
  // The texels on the current CPU graphics device (made on first use), nullptr when none is current.
  CpuTexels* GetCpuStore() const;
  CpuTexelView GetCpuTexels() const override;

 private:
  bool EnsureCreated() const;

  int _depthBits;
  mutable void* _context = nullptr;
  mutable std::uint32_t _texture = 0;
  mutable std::uint32_t _framebuffer = 0;
  mutable std::uint32_t _depth = 0;
  mutable const CpuGraphicsDevice* _cpuDevice = nullptr;
  mutable std::unique_ptr<CpuTexels> _cpuTexels;
};

}  // namespace engine
