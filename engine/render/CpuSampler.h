#pragma once

#include <cmath>
#include <cstddef>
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
  static vec4 Sample(const CpuTexelView& view, FilterMode filter, WrapMode wrap, vec2 uv) {
    if (filter == FilterMode::Point)
      return wrap == WrapMode::Repeat ? SampleWith<false, true>(view, uv) : SampleWith<false, false>(view, uv);
    return wrap == WrapMode::Repeat ? SampleWith<true, true>(view, uv) : SampleWith<true, false>(view, uv);
  }
  // Sample with the filter (bilinear or nearest) and the wrap (repeat or clamp)
  // fixed, for loops that read many texels of one texture.
  template <bool Bilinear, bool Repeat>
  static vec4 SampleWith(const CpuTexelView& view, vec2 uv);
  // Texel (x, y), 0..1 per channel; the coordinates must lie inside.
  static vec4 Fetch(const CpuTexelView& view, int x, int y) {
    const std::size_t index =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width) + static_cast<std::size_t>(x);
    if (view.channels == 1) return vec4(1.0f, 1.0f, 1.0f, view.data[index] / 255.0f);
    const std::uint8_t* t = view.data + index * 4;
    return vec4(t[0], t[1], t[2], t[3]) * (1.0f / 255.0f);
  }
  // 0..1 to a byte, rounded to nearest as GPUs store unsigned normalised values.
  static std::uint8_t ToByte(float value) {
    const float clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
  }

 private:
  template <bool Repeat>
  static int Wrap(int i, int size) {
    if (Repeat) {
      i %= size;
      return i < 0 ? i + size : i;
    }
    return i < 0 ? 0 : i >= size ? size - 1 : i;
  }
  template <bool Repeat>
  static float WrapCoordinate(float t) {
    return Repeat ? t - std::floor(t) : t;
  }
};

template <bool Bilinear, bool Repeat>
vec4 CpuSampler::SampleWith(const CpuTexelView& view, vec2 uv) {
  if (!view.data || view.width <= 0 || view.height <= 0) return vec4(1.0f);
  const float u = WrapCoordinate<Repeat>(uv.x) * static_cast<float>(view.width);
  const float v = WrapCoordinate<Repeat>(uv.y) * static_cast<float>(view.height);
  if (!Bilinear) {
    const int x = Wrap<Repeat>(static_cast<int>(std::floor(u)), view.width);
    const int y = Wrap<Repeat>(static_cast<int>(std::floor(v)), view.height);
    return Fetch(view, x, y);
  }
  const float fu = u - 0.5f, fv = v - 0.5f;
  const float bu = std::floor(fu), bv = std::floor(fv);
  const float ax = fu - bu, ay = fv - bv;
  const int x0 = static_cast<int>(bu), y0 = static_cast<int>(bv);
  const int xa = Wrap<Repeat>(x0, view.width), xb = Wrap<Repeat>(x0 + 1, view.width);
  const int ya = Wrap<Repeat>(y0, view.height), yb = Wrap<Repeat>(y0 + 1, view.height);
  const vec4 bottom = glm::mix(Fetch(view, xa, ya), Fetch(view, xb, ya), ax);
  const vec4 top = glm::mix(Fetch(view, xa, yb), Fetch(view, xb, yb), ax);
  return glm::mix(bottom, top, ay);
}

}  // namespace engine
