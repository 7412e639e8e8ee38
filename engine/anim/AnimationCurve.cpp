/*
 * Turns keys into a curve and reads it back at a given time. The constructor, the factory
 * functions and AddKey keep _keys in strictly increasing time order, and Evaluate relies on that
 * for its binary search and its division by the segment length.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // The stable sort keeps the given order among equal times, so the loop below keeps the first:
  // times 1, 0, 1 become 0, 1 and the last key given is dropped.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (const Keyframe& key : keys)
    if (_keys.empty() || _keys.back().time != key.time) _keys.push_back(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero in the slope, so one key with the start value stands for the
  // whole line.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
  return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float value) {
  return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // NaN fails both range tests below and would make upper_bound return end(), which is then
  // dereferenced.
  if (std::isnan(time)) return _keys.front().value;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // The segment whose end key is the first key after `time`.
  const auto next =
      std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // This must come before the blend, where an infinite tangent times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Cubic Hermite basis; the tangents are slopes per unit time, so they scale by dt.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  const auto at =
      std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (at != _keys.end() && at->time == key.time) return -1;
  // The index is taken before the insert, which can invalidate the iterator.
  const auto index = at - _keys.begin();
  _keys.insert(at, key);
  return static_cast<int>(index);
}

}  // namespace engine
