/*
 * Fills a square texture texel by texel: red gets three layers of lattice noise at 8, 16 and 64
 * cells, weighted to sum to 1, green gets hashed glints, blue is 0 and alpha 255. Each layer and
 * the glints take their own seed, counted up from the caller's.
 */
#include "game/world/SnowGrain.h"

#include <algorithm>
#include <cmath>

#include "game/world/LowPoly.h"

namespace {

// Value noise on a lattice of `cells` per side that wraps round the texture.
float WrappedNoise(float x, float y, int cells, int seed) {
  const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  auto at = [cells, seed](int cx, int cy) {
    // Wraps the neighbour past the edge: with 8 cells, column 8 becomes 0, so the last texels
    // blend toward the value the first one starts from. Adding `cells` covers negatives, -1 giving
    // 7.
    cx = ((cx % cells) + cells) % cells;
    cy = ((cy % cells) + cells) % cells;
    return LowPoly::Hash(cy * cells + cx, seed);
  };
  const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
  const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return a + (b - a) * sy;
}

}  // namespace

std::shared_ptr<engine::Texture2D> SnowGrain::Make(int seed) {
  auto texture = std::make_shared<engine::Texture2D>(Size, Size);
  std::vector<std::uint8_t>& texels = texture->GetRawData();
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const float u = static_cast<float>(x) / Size, v = static_cast<float>(y) / Size;
      const float lumps = WrappedNoise(u, v, 8, seed) * 0.45f + WrappedNoise(u, v, 16, seed + 1) * 0.3f +
                          WrappedNoise(u, v, 64, seed + 2) * 0.25f;
      // Stretch round 0.5 so the grain reads, then keep it in range.
      const float grain = std::clamp(0.5f + (lumps - 0.5f) * 1.8f, 0.0f, 1.0f);
      const bool glint = LowPoly::Hash(y * Size + x, seed + 3) < 1.0f / 90.0f;
      const std::size_t i = static_cast<std::size_t>(y * Size + x) * 4;
      // The clamp keeps this within a byte; an unclamped 1.2 would give 306 and wrap to 50.
      texels[i] = static_cast<std::uint8_t>(std::lround(grain * 255.0f));
      texels[i + 1] = glint ? 255 : 0;
      texels[i + 2] = 0;
      texels[i + 3] = 255;
    }
  texture->Apply();
  texture->SetWrapMode(engine::WrapMode::Repeat);
  texture->SetFilterMode(engine::FilterMode::Trilinear);
  return texture;
}
