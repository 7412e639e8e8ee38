/*
 * Computes a square RGBA8 image of value noise on the CPU and wraps it in a repeating, bilinear
 * texture. Each texel centre becomes a 0..1 coordinate, is sampled on lattices of different
 * densities, and is stored as one byte per channel. No state or random source is involved, so
 * repeated calls compute identical pixels.
 */
#include "game/paint/RoadGrainTexture.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"

namespace {

// A well-mixed integer hash of a lattice point and a channel, 0..1.
float LatticeValue(int x, int y, int channel) {
  // Unsigned products wrap on overflow by definition, so the hash is the same on every platform.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    static_cast<std::uint32_t>(channel) * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth value noise 0..1 at (u, v) in 0..1, `cells` lattice cells per side,
// wrapping round so the texture tiles.
float TilingValueNoise(float u, float v, int cells, int channel) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  // The weights have zero slope at both ends of a cell, so neighbouring cells join without a
  // crease; fx = 0.25 gives 0.15625.
  const float wx = fx * fx * (3.0f - 2.0f * fx), wy = fy * fy * (3.0f - 2.0f * fy);
  auto at = [cells, channel](int cx, int cy) {
    // Indices wrap in both directions: with 32 cells, 32 becomes 0 and -1 becomes 31.
    return LatticeValue(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, channel);
  };
  const float bottom = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * wx;
  const float top = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * wx;
  return bottom + (top - bottom) * wy;
}

std::uint8_t Byte(float value) {
  // Clamping comes first because a value outside 0..255 would wrap in the cast.
  return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<engine::Texture2D> MakeRoadGrainTexture() {
  constexpr int n = kRoadGrainSize;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Texel centres, so the pattern lines up across the tile's seam.
      const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
      // The two weights add up to 1, which keeps the sum within 0..1.
      const float grain = TilingValueNoise(u, v, 32, 0) * 0.6f + TilingValueNoise(u, v, 96, 1) * 0.4f;
      std::uint8_t* texel = &pixels[(static_cast<std::size_t>(y) * n + x) * 4];
      texel[0] = Byte(grain);
      texel[1] = Byte(TilingValueNoise(u, v, 8, 2));
      texel[2] = Byte(TilingValueNoise(u, v, 8, 3));
      texel[3] = 255;
    }
  }
  auto texture = engine::Texture2D::FromPixels(n, n, engine::TextureFormat::RGBA8, pixels);
  texture->SetWrapMode(engine::WrapMode::Repeat);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  return texture;
}
