#include "engine/math/Noise.h"

#include <algorithm>

#include <stb_perlin.h>

namespace engine::Math {

float PerlinNoise(float x, float y) {
  // stb's gradient noise lies in about -1..1 (0 at whole coordinates); map it onto 0..1.
  const float n = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
  return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

}  // namespace engine::Math
