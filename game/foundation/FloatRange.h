#pragma once

#include "engine/core/Random.h"

// A tunable range of floats (a camera's height range, a timer's random interval).
// A plain value type; authored values are taken as they are.
struct FloatRange {
  // Lower end.
  float min = 0.0f;
  // Upper end.
  float max = 0.0f;

  // The range 0..0.
  FloatRange() = default;
  // The range value..value.
  explicit FloatRange(float value) : min(value), max(value) {}
  // The range min..max; a max below min is raised to min.
  FloatRange(float min, float max) : min(min), max(max >= min ? max : min) {}

  float Min() const { return min; }
  float Max() const { return max; }
  // Middle of the range.
  float Avg() const { return (min + max) * 0.5f; }
  // A uniform random value in min..max, both ends possible (from the scene's shared generator).
  float RandomValueInRange(engine::Random& random) const { return random.Range(min, max); }
  // min + clamp(t, 0, 1) * (max - min).
  float Lerp(float t) const;
  // Where value lies in the range, clamped to 0..1; 0 for an empty range.
  float InverseLerp(float value) const;
  // True when min <= value <= max.
  bool IsInRange(float value) const { return min <= value && value <= max; }
  // value limited to min..max.
  float Clamp(float value) const;
};
