/*
 * Evaluates animation curves: a channel gives a sine or an interpolated key value for a time, and
 * LocalTime folds a running time into the clip. Scale is treated as a factor (neutral 1, combined
 * by product), other properties as sums from 0.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

vec3 AnimationChannel::Sample(float time) const {
  if (kind == Kind::Sine) {
    const float angle = 2.0f * 3.14159265f * frequency * time + phaseDegrees * Math::Deg2Rad;
    return offset + amplitude * std::sin(angle);
  }
  if (keys.empty()) return NeutralValue(property);
  // These two returns hold the end values and guarantee that `next` below has a predecessor and is
  // not end().
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key after `time`; keys are sorted, so its predecessor starts the segment.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  const float span = b.time - a.time;
  float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  if (smooth) t = t * t * (3.0f - 2.0f * t);
  return a.value + (b.value - a.value) * t;
}

float AnimationClip::LocalTime(float stateTime) const {
  if (duration <= 0.0f) return 0.0f;
  if (!loop) return std::clamp(stateTime, 0.0f, duration);
  // fmod keeps the sign: -0.5 in a 2 s clip stays -0.5 and is lifted to 1.5.
  const float wrapped = std::fmod(stateTime, duration);
  return wrapped < 0.0f ? wrapped + duration : wrapped;
}

vec3 NeutralValue(AnimationProperty property) {
  return property == AnimationProperty::Scale ? vec3(1.0f) : vec3(0.0f);
}

vec3 CombineValues(AnimationProperty property, vec3 a, vec3 b) {
  return property == AnimationProperty::Scale ? a * b : a + b;
}

}  // namespace engine
