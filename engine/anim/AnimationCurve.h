#pragma once

#include <vector>

namespace engine {

// One key of an AnimationCurve: the curve passes through `value` at `time`; the
// tangents are its slopes (value per unit of time) arriving at and leaving the key.
// An infinite tangent makes the curve step: the segment it bounds holds the value of
// its first key.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// An authored curve from one float to another (a speed over a stick deflection, a
// weight over time): keys sorted by time, cubic Hermite segments between them shaped
// by the keys' tangents, and the first or last key's value outside the keys. An empty
// curve reads 0 everywhere; a one-key curve reads its value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time, and of keys at the same time only the first is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-shaped ease between the two points (flat tangents at both keys).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // The same value everywhere.
  static AnimationCurve Constant(float value);

  // Value at `time`.
  float Evaluate(float time) const;

  // Inserts a key at its place by time; returns its index, or -1 (nothing added) when
  // a key at that time exists already.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  const std::vector<Keyframe>& GetKeys() const { return _keys; }
  int Length() const { return static_cast<int>(_keys.size()); }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
