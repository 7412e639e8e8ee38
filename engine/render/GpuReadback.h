#pragma once

#include "engine/render/GpuReadbackRequest.h"

namespace engine {

class Texture;

// Asynchronous read-back of texture texels without stalling the frame: the texels
// are copied into a pixel buffer on the GPU, a fence marks the copy's end, and the
// fence is tested without waiting (once per frame by the renderer, PollPending).
// On the CPU graphics device the texels are copied at once and the request is done.
class GpuReadback {
 public:
  // Requests the region x .. x + width - 1, y .. y + height - 1 (texels, row 0 at
  // the bottom) of mip level `mipIndex`, slices z .. z + depth - 1 (only z = 0,
  // depth = 1 exists for 2D textures). A bad region, a mip other than 0 or no GL
  // context gives a request that is already done with an error.
  static GpuReadbackRequest Request(const Texture& texture, int mipIndex, int x, int width, int y, int height, int z,
                                    int depth, ReadbackFormat format);
  // The whole texture at mip 0.
  static GpuReadbackRequest Request(const Texture& texture, ReadbackFormat format = ReadbackFormat::RGBA8);
  // Tests every pending request of the current GL context once, without waiting.
  static void PollPending();
};

}  // namespace engine
