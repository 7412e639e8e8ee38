#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Texture reads of the CPU graphics device, as a GPU sampler does them: texel
// centres at (i + 0.5) / size, the texture's filter (nearest or bilinear) and wrap
// (clamp to edge or repeat). A texture without CPU texels reads opaque white, as an
// unset texture does on the GPU.
class CpuSampler {
 public:
  static vec4 Sample(const Texture& texture, vec2 uv);
  static vec4 Sample(const CpuTexelView& view, FilterMode filter, WrapMode wrap, vec2 uv);
  // Texel (x, y), 0..1 per channel; the coordinates must lie inside.
  static vec4 Fetch(const CpuTexelView& view, int x, int y);
  // 0..1 to a byte, rounded to nearest as GPUs store unsigned normalised values.
  static std::uint8_t ToByte(float value) {
    const float clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
  }
};

}  // namespace engine
