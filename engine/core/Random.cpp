#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Multiply-shift keeps the draw unbiased enough for game use and identical everywhere.
  const std::uint64_t draw = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(a + static_cast<std::int64_t>(draw));
}

float Random::Value() {
  return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float a, float b) {
  // Rounding of a + (b - a) can land one step past b; keep the result inside the range.
  return std::clamp(a + (b - a) * Value(), std::min(a, b), std::max(a, b));
}

}  // namespace engine
