#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenSystem;
struct TweenCore;

// Handle of a tween, sequence or delayed call owned by the scene's TweenSystem.
// Cheap to copy; every copy refers to the same tween. Once the tween is killed
// (by Kill, by completing with auto-kill on, or because its target was destroyed)
// the handle is inert: IsActive() is false and every other call does nothing.
// Setters return the handle, so they chain:
//   DOLocalMove(t, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
// A tween inside a sequence is driven by its sequence: Play, Pause, Restart, Kill,
// Goto and the Change* calls on it are refused with a warning.
class Tween {
 public:
  Tween() = default;

  // True from creation until the tween is killed.
  bool IsActive() const;
  // Active, not paused and not yet complete.
  bool IsPlaying() const;
  // Every loop has finished (a tween kept with SetAutoKill(false) stays complete until rewound).
  bool IsComplete() const;
  // Length of one loop, or of all loops, in seconds, without the delay; -1 for infinite
  // loops with includeLoops; 0 when inert. Speed-based tweens know it once started.
  float Duration(bool includeLoops = true) const;
  // Time played, in seconds, within the current loop or over all loops, without the delay.
  float Elapsed(bool includeLoops = true) const;
  // Loops finished so far.
  int CompletedLoops() const;

  // Easing curve; Ease::Unset takes the tween system's default (OutQuad unless changed).
  Tween& SetEase(Ease ease);
  // Wait before the first loop, seconds.
  Tween& SetDelay(float seconds);
  // Number of loops, -1 for forever; 1 plays once. A yoyo loop count of 2 goes there and back.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // Reads the duration given at creation as a speed (units per second; degrees per second
  // for rotations, characters per second for text): the duration becomes distance / speed
  // when the tween starts. Ignored inside sequences.
  Tween& SetSpeedBased(bool speedBased = true);
  // With auto-kill (the default) a tween is killed when it completes; without it the
  // tween stays, complete, to be rewound with Restart or the Change* calls.
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the start value read when the tween starts.
  Tween& SetRelative(bool relative = true);
  // Ties the tween to a target (see TweenTarget); shortcuts set their target themselves.
  Tween& SetTarget(TweenTarget target);
  // Clock that advances the tween; isIndependentUpdate runs it on unscaled time, so the
  // time scale does not affect it (a time scale of 0 does not stop it).
  Tween& SetUpdate(UpdateType updateType, bool isIndependentUpdate = false);
  // Keeps the clock and only chooses scaled (false) or unscaled (true) time.
  Tween& SetUpdate(bool isIndependentUpdate);
  // Called once when every loop has finished (also by Kill(true) and Complete()).
  Tween& OnComplete(std::function<void()> callback);
  // Called after every advance that applied a value.
  Tween& OnUpdate(std::function<void()> callback);

  // New start value (and duration in seconds when newDuration > 0); rewinds the tween to
  // its start. A tween that had completed plays again; a paused one stays paused.
  Tween& ChangeStartValue(float value, float newDuration = -1.0f);
  Tween& ChangeStartValue(int value, float newDuration = -1.0f);
  Tween& ChangeStartValue(vec2 value, float newDuration = -1.0f);
  Tween& ChangeStartValue(vec3 value, float newDuration = -1.0f);
  Tween& ChangeStartValue(vec4 value, float newDuration = -1.0f);
  Tween& ChangeStartValue(quat value, float newDuration = -1.0f);
  Tween& ChangeStartValue(const std::string& value, float newDuration = -1.0f);
  // New end value (and duration when newDuration > 0); with snapStartValue the start is
  // read again from the getter. Rewinds like ChangeStartValue.
  Tween& ChangeEndValue(float value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(int value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(vec2 value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(vec3 value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(vec4 value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(quat value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(const std::string& value, float newDuration = -1.0f, bool snapStartValue = false);
  // New start and end values (and duration when newDuration > 0); rewinds like ChangeStartValue.
  Tween& ChangeValues(float start, float end, float newDuration = -1.0f);
  Tween& ChangeValues(int start, int end, float newDuration = -1.0f);
  Tween& ChangeValues(vec2 start, vec2 end, float newDuration = -1.0f);
  Tween& ChangeValues(vec3 start, vec3 end, float newDuration = -1.0f);
  Tween& ChangeValues(vec4 start, vec4 end, float newDuration = -1.0f);
  Tween& ChangeValues(quat start, quat end, float newDuration = -1.0f);
  Tween& ChangeValues(const std::string& start, const std::string& end, float newDuration = -1.0f);

  // Resumes a paused tween (a complete one needs Restart).
  void Play();
  // Stops advancing the tween where it is.
  void Pause();
  // Back to the start (and the delay, with includeDelay) and playing.
  void Restart(bool includeDelay = true);
  // Jumps to the end of the last loop at once, applying the end value and OnComplete.
  void Complete();
  // Jumps to a time in seconds over all loops (without the delay) and applies it;
  // andPlay decides whether it plays on from there.
  void Goto(float seconds, bool andPlay = false);
  // Removes the tween; with complete it first jumps to the end and runs OnComplete
  // (a delayed call's callback runs only this way).
  void Kill(bool complete = false);

  // Same tween (both inert counts as the same).
  friend bool operator==(const Tween& a, const Tween& b);

 protected:
  friend class TweenSystem;
  friend class Sequence;
  Tween(TweenSystem& system, std::uint32_t index, std::uint32_t generation);
  // The tween's state, or nullptr when inert.
  TweenCore* Core() const;
  // The state of a tween that may be controlled directly (not inside a sequence).
  TweenCore* ControllableCore(const char* operation) const;
  template <class T>
  Tween& ChangeValue(int which, const T& start, const T& end, float newDuration, bool snapStartValue);

  Ref<TweenSystem> _system;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace engine
