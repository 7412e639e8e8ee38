#include "engine/render/CpuSampler.h"

#include <cmath>

namespace engine {
namespace {

int Wrap(int i, int size, WrapMode wrap) {
  if (wrap == WrapMode::Repeat) {
    i %= size;
    return i < 0 ? i + size : i;
  }
  return i < 0 ? 0 : i >= size ? size - 1 : i;
}

float WrapCoordinate(float t, WrapMode wrap) {
  return wrap == WrapMode::Repeat ? t - std::floor(t) : t;
}

}  // namespace

vec4 CpuSampler::Fetch(const CpuTexelView& view, int x, int y) {
  const std::size_t index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width) + static_cast<std::size_t>(x);
  if (view.channels == 1) return vec4(1.0f, 1.0f, 1.0f, view.data[index] / 255.0f);
  const std::uint8_t* t = view.data + index * 4;
  return vec4(t[0], t[1], t[2], t[3]) * (1.0f / 255.0f);
}

vec4 CpuSampler::Sample(const Texture& texture, vec2 uv) {
  return Sample(texture.GetCpuTexels(), texture.GetFilterMode(), texture.GetWrapMode(), uv);
}

vec4 CpuSampler::Sample(const CpuTexelView& view, FilterMode filter, WrapMode wrap, vec2 uv) {
  if (!view.data || view.width <= 0 || view.height <= 0) return vec4(1.0f);
  const float u = WrapCoordinate(uv.x, wrap) * static_cast<float>(view.width);
  const float v = WrapCoordinate(uv.y, wrap) * static_cast<float>(view.height);
  if (filter == FilterMode::Point) {
    const int x = Wrap(static_cast<int>(std::floor(u)), view.width, wrap);
    const int y = Wrap(static_cast<int>(std::floor(v)), view.height, wrap);
    return Fetch(view, x, y);
  }
  const float fu = u - 0.5f, fv = v - 0.5f;
  const float bu = std::floor(fu), bv = std::floor(fv);
  const float ax = fu - bu, ay = fv - bv;
  const int x0 = static_cast<int>(bu), y0 = static_cast<int>(bv);
  const int xa = Wrap(x0, view.width, wrap), xb = Wrap(x0 + 1, view.width, wrap);
  const int ya = Wrap(y0, view.height, wrap), yb = Wrap(y0 + 1, view.height, wrap);
  const vec4 bottom = glm::mix(Fetch(view, xa, ya), Fetch(view, xb, ya), ax);
  const vec4 top = glm::mix(Fetch(view, xa, yb), Fetch(view, xb, yb), ax);
  return glm::mix(bottom, top, ay);
}

}  // namespace engine
