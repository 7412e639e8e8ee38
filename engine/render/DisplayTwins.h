#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/CpuTexels.h"

namespace engine {

class GraphicsDevice;
class RenderTexture;

// Two copies of a render texture that an off-screen partner context draws and the
// main context's camera samples. With one frame in flight the camera's frame N
// may still be drawing while frame N + 1 paints; so frame N samples twin N % 2,
// which the partner brings up to date just before (reading only the texels drawn
// since that twin was last refreshed and uploading them into it), and which no
// frame still drawing samples: twin N % 2 was last read by frame N - 2, which is
// finished by then. The main context's draws wait for the partner's small uploads
// (a fence waited for on the GPU side) before they sample.
// A twin is never a render target: a software rasterizer may make a draw that
// samples a texture which any context still has as a colour buffer wait for all
// queued work, the frame in flight included.
class DisplayTwins {
 public:
  explicit DisplayTwins(void* partnerContext) : _partner(partnerContext) {}
  ~DisplayTwins() = default;
  DisplayTwins(const DisplayTwins&) = delete;
  DisplayTwins& operator=(const DisplayTwins&) = delete;

  // The partner drew `rect` of the texture: both twins miss it.
  void NoteWritten(const TexelRect& rect);
  // Texels twin `slot` still misses (empty when up to date).
  const TexelRect& GetStale(int slot) const { return _stale[slot]; }
  // GL name of twin `slot`, 0 until first refreshed.
  std::uint32_t GetName(int slot) const { return _names[slot]; }

  // On the main context: the twin this frame samples, refreshed first when it
  // misses texels (the partner copies them; the main context waits for that).
  std::uint32_t ForDisplay(const RenderTexture& source, GraphicsDevice& main);
  // On the main context, once per frame before the camera draws: turns the
  // frame's twin over and refreshes that twin of every twinned texture in one
  // go on the partner, with one fence to wait for.
  static void BeginFrame(GraphicsDevice& main);
  // Deletes the twins (a context of the share group is current; the read
  // framebuffer is deleted on the partner while it exists).
  void Free();

 private:
  // On the partner: copies what twin `slot` misses from `source`.
  void Refresh(int slot, const RenderTexture& source);
  // On the main context: waits for a fence, then deletes it.
  static void WaitAndDelete(void* fence);
  // On the main context: its following work waits for a fence the partner set
  // (on the GPU side), then the fence is deleted.
  static void QueueWaitAndDelete(void* fence);

  void* _partner;
  std::uint32_t _names[2] = {0, 0};
  // Framebuffer on the partner that the drawn texels are read through.
  std::uint32_t _readFramebuffer = 0;
  TexelRect _stale[2];
  // The texels of a refresh on their way from the texture into a twin.
  std::vector<std::uint8_t> _texels;
};

}  // namespace engine
