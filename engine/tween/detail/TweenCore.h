#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// What a pooled tween slot holds.
enum class TweenKind : std::uint8_t { Tweener, Sequence, DelayedCall };

// The value type a tweener animates. Rotation is a quaternion driven by Euler angles.
enum class ValueKind : std::uint8_t { None, Float, Int, Vec2, Vec3, Vec4, Quat, Rotation, Text };

// Getter and setter of one value type.
template <class T>
struct TweenAccessor {
  std::function<T()> get;
  std::function<void(T)> set;
};

// Getter and setter of a text tween (the setter takes the text by reference).
struct TextAccessor {
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
};

// One entry on a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  // Place on the timeline, seconds from the sequence's start.
  double start = 0.0;
  double end = 0.0;
  // Local time last applied to the nested tween; -1 before it was first reached.
  double lastLocal = -1.0;
  std::function<void()> callback;
  bool isCallback = false;
};

// The state of one pooled tween, sequence or delayed call. Internal to the tween
// system: game code holds Tween handles.
struct TweenCore {
  // Bumped whenever the slot is killed, so old handles read inert.
  std::uint32_t generation = 1;
  // Bumped by every jump of the playhead, so a callback that restarts or rewinds the
  // tween stops the step that called it.
  std::uint32_t serial = 0;
  // This slot's index in the pool.
  std::uint32_t index = 0;
  bool alive = false;
  TweenKind kind = TweenKind::Tweener;
  ValueKind valueKind = ValueKind::None;

  // Settings.
  float duration = 0.0f;  // seconds, or a speed when speedBased
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  UpdateType updateType = UpdateType::Normal;
  bool independent = false;
  bool autoKill = true;
  bool speedBased = false;
  bool relative = false;
  RotateMode rotateMode = RotateMode::Fast;
  TweenTarget target;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  // A delayed call's callback (runs before onComplete).
  std::function<void()> callback;

  // Playback state.
  bool playing = true;
  bool startupDone = false;
  bool delayComplete = false;
  bool complete = false;
  double elapsedDelay = 0.0;
  // Seconds played over all loops, without the delay.
  double elapsed = 0.0;
  // Loop length in seconds once known (after startup for speed-based tweens).
  double loopDuration = 0.0;
  // Frame and physics-step time at creation: a tween first advances on the next tick.
  int bornFrame = 0;
  double bornFixedTime = 0.0;

  // Nesting: the sequence this tween belongs to, if any.
  bool sequenced = false;
  std::uint32_t parentIndex = 0;
  // Sequence timeline.
  std::vector<SequenceItem> items;
  double lastInsertTime = 0.0;
  double headPosition = -1.0;
  int headLoop = 0;

  // Values: numbers as doubles (quaternions as x, y, z, w; rotations as Euler degrees
  // with their quaternions beside them).
  glm::dvec4 startValue{0.0};
  glm::dvec4 endValue{0.0};
  glm::dvec4 changeValue{0.0};
  quat startRotation = Math::Identity;
  quat endRotation = Math::Identity;
  bool startSet = false;
  std::string startText;
  std::string endText;
  std::string textBuffer;
  std::string scrambleChars;
  ScrambleMode scrambleMode = ScrambleMode::None;
  bool richText = true;
  int lastTextLength = -1;
  std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<int>, TweenAccessor<vec2>, TweenAccessor<vec3>,
               TweenAccessor<vec4>, TweenAccessor<quat>, TextAccessor>
      accessor;
};

}  // namespace engine
