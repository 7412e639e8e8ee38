#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class CpuGraphicsDevice;
class DisplayTwins;
class GraphicsDevice;
struct CpuTexels;
struct TexelRect;

// A texture the GPU draws into: RGBA8 colour, optionally a depth buffer (for
// cameras; paint masks have none). Its GPU copy is made on first use while a GL
// context is current and starts transparent black. While a CPU graphics device is
// current, its texels live on the CPU instead (made on first use, transparent black).
//
// The texture belongs to the GL share group; each context that draws into it has
// its own framebuffer. Once drawn on an off-screen partner context, the main
// context samples it through two display twins that take turns by frame (see
// DisplayTwins), so the camera never reads texels the partner is writing.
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

  // The texture itself on the current context, never a display twin: what the
  // partner copies the twins from.
  std::uint32_t GetDrawnTexture() const;
  // Called by the partner's device after drawing `rect` of this texture.
  void NoteWrittenOnPartner(const TexelRect& rect, const GraphicsDevice& partner);
  // The display twins, nullptr until the partner first draws into this texture.
  DisplayTwins* GetDisplayTwins() const { return _twins.get(); }

 private:
  bool EnsureCreated() const;
  void ApplySamplerStateToAll() const;

  struct Framebuffer {
    void* context = nullptr;
    std::uint32_t name = 0;
  };

  int _depthBits;
  mutable void* _group = nullptr;
  mutable std::uint32_t _texture = 0;
  mutable std::uint32_t _depth = 0;
  // One per context that draws into it: a main context and its partner.
  mutable Framebuffer _framebuffers[2];
  // The partner context that drew into it, and the twins the main context samples.
  mutable void* _drawnOn = nullptr;
  mutable std::unique_ptr<DisplayTwins> _twins;
  mutable const CpuGraphicsDevice* _cpuDevice = nullptr;
  mutable std::unique_ptr<CpuTexels> _cpuTexels;
};

}  // namespace engine
