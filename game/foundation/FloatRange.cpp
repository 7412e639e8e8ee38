/*
 * Converts between a 0..1 fraction and a value, limiting both to the range.
 */
#include "game/foundation/FloatRange.h"

#include <algorithm>

float FloatRange::Lerp(float t) const {
  return min + std::clamp(t, 0.0f, 1.0f) * (max - min);
}

float FloatRange::InverseLerp(float value) const {
  // Without this, a range of no width would divide by zero.
  if (min == max) return 0.0f;
  return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

float FloatRange::Clamp(float value) const {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
