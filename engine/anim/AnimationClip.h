#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Which part of a local pose a channel moves. Values are relative to the bind pose:
// position is added (local units), rotation is Euler degrees applied after the
// bind rotation (local frame), scale multiplies the bind scale.
enum class AnimationProperty { Position, Rotation, Scale };

// One key of a keyframed channel: time in seconds from the clip start, value as
// described by AnimationProperty.
struct AnimationKey {
  float time = 0.0f;
  vec3 value{0.0f};
};

// A procedural curve that moves one property of one named transform over time:
// either keyframes (linear or smoothstep between keys, held before the first and
// after the last) or a sine wave offset + amplitude * sin(2*pi*frequency*t + phase).
struct AnimationChannel {
  enum class Kind { Keys, Sine };

  // Path of the driven transform below the animator's object: child names joined
  // by '/'; empty for the animator's own object.
  std::string path;
  AnimationProperty property = AnimationProperty::Position;
  Kind kind = Kind::Keys;
  // Keyframes sorted by time (Kind::Keys).
  std::vector<AnimationKey> keys;
  // Smoothstep easing between keys instead of straight lines.
  bool smooth = false;
  // Sine wave (Kind::Sine): value units as for the property, frequency in Hz, phase in degrees.
  vec3 offset{0.0f};
  vec3 amplitude{0.0f};
  float frequency = 1.0f;
  float phaseDegrees = 0.0f;

  // Value at `time` seconds of clip time.
  vec3 Sample(float time) const;
};

// A clip: channels played together, once (holding the last pose) or looped.
struct AnimationClip {
  std::string name;
  // Length in seconds (> 0); the end of a one-shot clip and the period of a looped one.
  float duration = 1.0f;
  bool loop = true;
  std::vector<AnimationChannel> channels;

  // Clip-local time for `stateTime` seconds of playing: wrapped for a loop,
  // clamped to the duration for a one-shot clip.
  float LocalTime(float stateTime) const;
};

// Value of a property that leaves the bind pose unchanged.
vec3 NeutralValue(AnimationProperty property);
// Combines two channel values on the same property (added, or multiplied for scale).
vec3 CombineValues(AnimationProperty property, vec3 a, vec3 b);

}  // namespace engine
