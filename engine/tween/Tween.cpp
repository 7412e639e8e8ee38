/*
 * Implements the tween handle, which holds a system reference, an index and a generation rather
 * than the tween's state. Each call resolves these to a TweenCore and does nothing, or returns a
 * neutral value, when that fails. Calls that would disturb timing go through ControllableCore,
 * which refuses tweens owned by a sequence. The Change* overloads all end in ChangeValue, which
 * stores new values, recomputes the length and rewinds, while playback itself is left to
 * TweenTimeline.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenTimeline.h"
#include "engine/tween/detail/TweenValues.h"

namespace engine {
namespace {

// Whether a tween of `kind` takes values of type T in the Change* calls.
template <class T>
bool Accepts(ValueKind kind) {
  if constexpr (std::is_same_v<T, float>) return kind == ValueKind::Float;
  if constexpr (std::is_same_v<T, int>) return kind == ValueKind::Int;
  if constexpr (std::is_same_v<T, vec2>) return kind == ValueKind::Vec2;
  // A rotation tween accepts Euler degrees as well as a quaternion, so its kind appears in both
  // the vec3 and the quat test.
  if constexpr (std::is_same_v<T, vec3>) return kind == ValueKind::Vec3 || kind == ValueKind::Rotation;
  if constexpr (std::is_same_v<T, vec4>) return kind == ValueKind::Vec4;
  if constexpr (std::is_same_v<T, quat>) return kind == ValueKind::Quat || kind == ValueKind::Rotation;
  if constexpr (std::is_same_v<T, std::string>) return kind == ValueKind::Text;
  return false;
}

// Stores a start (isEnd false) or end value in the tween's representation.
template <class T>
void Store(TweenCore& core, const T& value, bool isEnd) {
  glm::dvec4& raw = isEnd ? core.endValue : core.startValue;
  quat& rotation = isEnd ? core.endRotation : core.startRotation;
  if constexpr (std::is_same_v<T, std::string>) {
    (isEnd ? core.endText : core.startText) = value;
  } else if constexpr (std::is_same_v<T, quat>) {
    // A rotation tween keeps each end twice, as a unit quaternion and as Euler degrees, so both
    // must be written together. A Quat tween stores the four components in raw instead.
    rotation = glm::normalize(value);
    raw = core.valueKind == ValueKind::Rotation ? glm::dvec4(glm::dvec3(Math::EulerAngles(rotation)), 0.0)
                                                : glm::dvec4(rotation.x, rotation.y, rotation.z, rotation.w);
  } else if constexpr (std::is_same_v<T, vec3>) {
    raw = glm::dvec4(value.x, value.y, value.z, 0.0);
    if (core.valueKind == ValueKind::Rotation) rotation = Math::Euler(value);
  } else if constexpr (std::is_same_v<T, vec2>) {
    raw = glm::dvec4(value.x, value.y, 0.0, 0.0);
  } else if constexpr (std::is_same_v<T, vec4>) {
    raw = glm::dvec4(value);
  } else {
    // Floats and ints share the first component; a double holds every 32-bit int exactly, which a
    // float does not above 16777216.
    raw = glm::dvec4(static_cast<double>(value), 0.0, 0.0, 0.0);
  }
}

}  // namespace

Tween::Tween(TweenSystem& system, std::uint32_t index, std::uint32_t generation)
    : _system(&system), _index(index), _generation(generation) {}

// The result is valid for the moment only, so it is fetched anew in each call instead of being
// kept.
TweenCore* Tween::Core() const {
  TweenSystem* system = _system.Get();
  return system ? system->Resolve(_index, _generation) : nullptr;
}

TweenCore* Tween::ControllableCore(const char* operation) const {
  TweenCore* core = Core();
  // A stale handle gives nullptr without a warning; only a tween inside a sequence is reported.
  if (core && core->sequenced) {
    _system->Warn((std::string(operation) + ": a tween inside a sequence is driven by its sequence").c_str());
    return nullptr;
  }
  return core;
}

bool operator==(const Tween& a, const Tween& b) {
  const TweenCore* ca = a.Core();
  const TweenCore* cb = b.Core();
  // Compares the resolved states, so two handles that no longer resolve are equal, even if they
  // once named different tweens.
  return ca == cb;
}

bool Tween::IsActive() const {
  return Core() != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenCore* core = Core();
  // The delay is not looked at, so a tween still waiting to begin counts as playing.
  return core && core->playing && !core->complete;
}

bool Tween::IsComplete() const {
  const TweenCore* core = Core();
  return core && core->complete;
}

float Tween::Duration(bool includeLoops) const {
  const TweenCore* core = Core();
  if (!core) return 0.0f;
  // Before startup the distance, and with it the length, is unknown. This test comes first, so
  // even an endless speed-based tween reports 0 here and -1 only once started.
  if (core->speedBased && !core->startupDone && !core->sequenced) return 0.0f;
  if (!includeLoops) return static_cast<float>(core->loopDuration);
  if (core->loops < 0) return -1.0f;
  return static_cast<float>(TweenTimeline::FullDuration(*core));
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenCore* core = Core();
  if (!core) return 0.0f;
  // A complete tween reports its full elapsed time even without includeLoops. Otherwise finished
  // loops are taken off: 5 s elapsed with two loops of 2 s done gives 1 s.
  if (includeLoops || core->complete) return static_cast<float>(core->elapsed);
  return static_cast<float>(core->elapsed - TweenTimeline::CompletedLoops(*core) * core->loopDuration);
}

int Tween::CompletedLoops() const {
  const TweenCore* core = Core();
  return core ? TweenTimeline::CompletedLoops(*core) : 0;
}

Tween& Tween::SetEase(Ease ease) {
  // Unset is resolved now, so a later change of the system's default does not reach this tween.
  // Easing may also be set on a tween inside a sequence.
  if (TweenCore* core = Core()) core->ease = ease == Ease::Unset ? _system->GetDefaultEase() : ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenCore* core = ControllableCore("SetDelay")) core->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (TweenCore* core = ControllableCore("SetLoops")) {
    // Any negative count becomes -1, meaning endless, and 0 becomes 1.
    core->loops = loops < 0 ? -1 : std::max(1, loops);
    core->loopType = loopType;
  }
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  TweenCore* core = ControllableCore("SetSpeedBased");
  if (!core || core->kind != TweenKind::Tweener || core->startupDone) return *this;
  core->speedBased = speedBased;
  // With speedBased, duration means units per second and the real length waits for the start
  // value; 0 marks it as unknown until then.
  core->loopDuration = speedBased ? 0.0 : core->duration;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenCore* core = ControllableCore("SetAutoKill")) core->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenCore* core = Core();
  // Ignored once the tween has started, because its change has already been worked out from the
  // values.
  if (core && !core->startupDone) core->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
  if (TweenCore* core = Core()) core->target = std::move(target);
  return *this;
}

Tween& Tween::SetUpdate(UpdateType updateType, bool isIndependentUpdate) {
  if (TweenCore* core = ControllableCore("SetUpdate")) {
    core->updateType = updateType;
    core->independent = isIndependentUpdate;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool isIndependentUpdate) {
  if (TweenCore* core = ControllableCore("SetUpdate")) core->independent = isIndependentUpdate;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->onUpdate = std::move(callback);
  return *this;
}

// which: 0 start only, 1 end only, 2 both.
template <class T>
Tween& Tween::ChangeValue(int which, const T& start, const T& end, float newDuration, bool snapStartValue) {
  static const char* const Names[] = {"ChangeStartValue", "ChangeEndValue", "ChangeValues"};
  TweenCore* core = ControllableCore(Names[which]);
  if (!core) return *this;
  // The type must match exactly: a float given to an Int tween is refused, not converted.
  if (core->kind != TweenKind::Tweener || !Accepts<T>(core->valueKind)) {
    _system->Warn((std::string(Names[which]) + ": the value does not match the tween's value type").c_str());
    return *this;
  }
  TweenSystem::Scope scope(*_system);
  // A duration of zero or less keeps the current one.
  if (newDuration > 0.0f) core->duration = newDuration;
  if (which != 1) Store(*core, start, false);
  if (which != 0) Store(*core, end, true);
  // Snapping takes the target's current value as the new start, so the tween carries on from where
  // the target is now.
  if (which != 0 && snapStartValue) TweenValues::ReadStart(*core);
  if (which != 1 || snapStartValue) core->startSet = true;
  // Start and end both known: the getter need not be read any more.
  if (which == 2) core->startupDone = true;
  if (core->startupDone) {
    TweenValues::ComputeChange(*core);
    // For a speed-based tween, a distance of 10 at 4 units per second gives 2.5 s; a speed of 0
    // gives length 0 instead of a division by zero. An unstarted one keeps its 0 until startup.
    core->loopDuration = core->speedBased
                             ? (core->duration > 0.0f ? TweenValues::Distance(*core) / core->duration : 0.0)
                             : core->duration;
  } else if (!core->speedBased) {
    core->loopDuration = core->duration;
  }
  const bool wasComplete = core->complete;
  TweenTimeline::Rewind(*_system, *core);
  // A finished tween runs again with its new values, while a paused one is not resumed.
  if (wasComplete) core->playing = true;
  return *this;
}

Tween& Tween::ChangeStartValue(float value, float d) {
  // The value is passed twice because ChangeValue takes both ends; with 0 the second is never
  // stored.
  return ChangeValue(0, value, value, d, false);
}
Tween& Tween::ChangeStartValue(int value, float d) {
  return ChangeValue(0, value, value, d, false);
}
Tween& Tween::ChangeStartValue(vec2 value, float d) {
  return ChangeValue(0, value, value, d, false);
}
Tween& Tween::ChangeStartValue(vec3 value, float d) {
  return ChangeValue(0, value, value, d, false);
}
Tween& Tween::ChangeStartValue(vec4 value, float d) {
  return ChangeValue(0, value, value, d, false);
}
Tween& Tween::ChangeStartValue(quat value, float d) {
  return ChangeValue(0, value, value, d, false);
}
Tween& Tween::ChangeStartValue(const std::string& value, float d) {
  return ChangeValue(0, value, value, d, false);
}

Tween& Tween::ChangeEndValue(float value, float d, bool snap) {
  // Only the end is stored; the first argument merely fills the start parameter.
  return ChangeValue(1, value, value, d, snap);
}
Tween& Tween::ChangeEndValue(int value, float d, bool snap) {
  return ChangeValue(1, value, value, d, snap);
}
Tween& Tween::ChangeEndValue(vec2 value, float d, bool snap) {
  return ChangeValue(1, value, value, d, snap);
}
Tween& Tween::ChangeEndValue(vec3 value, float d, bool snap) {
  return ChangeValue(1, value, value, d, snap);
}
Tween& Tween::ChangeEndValue(vec4 value, float d, bool snap) {
  return ChangeValue(1, value, value, d, snap);
}
Tween& Tween::ChangeEndValue(quat value, float d, bool snap) {
  return ChangeValue(1, value, value, d, snap);
}
Tween& Tween::ChangeEndValue(const std::string& value, float d, bool snap) {
  return ChangeValue(1, value, value, d, snap);
}

Tween& Tween::ChangeValues(float start, float end, float d) {
  // With both ends given, the tween counts as started and its getter is not needed.
  return ChangeValue(2, start, end, d, false);
}
Tween& Tween::ChangeValues(int start, int end, float d) {
  return ChangeValue(2, start, end, d, false);
}
Tween& Tween::ChangeValues(vec2 start, vec2 end, float d) {
  return ChangeValue(2, start, end, d, false);
}
Tween& Tween::ChangeValues(vec3 start, vec3 end, float d) {
  return ChangeValue(2, start, end, d, false);
}
Tween& Tween::ChangeValues(vec4 start, vec4 end, float d) {
  return ChangeValue(2, start, end, d, false);
}
Tween& Tween::ChangeValues(quat start, quat end, float d) {
  return ChangeValue(2, start, end, d, false);
}
Tween& Tween::ChangeValues(const std::string& start, const std::string& end, float d) {
  return ChangeValue(2, start, end, d, false);
}

void Tween::Play() {
  TweenCore* core = ControllableCore("Play");
  // A complete tween stays finished here; Restart is the call that runs it again.
  if (core && !core->complete) core->playing = true;
}

void Tween::Pause() {
  if (TweenCore* core = ControllableCore("Pause")) core->playing = false;
}

void Tween::Restart(bool includeDelay) {
  TweenCore* core = ControllableCore("Restart");
  if (!core) return;
  TweenSystem::Scope scope(*_system);
  TweenTimeline::Rewind(*_system, *core);
  // Without includeDelay the delay counters are not reset here.
  if (includeDelay) {
    core->elapsedDelay = 0.0;
    core->delayComplete = false;
  }
  core->playing = true;
}

void Tween::Complete() {
  TweenCore* core = ControllableCore("Complete");
  if (!core) return;
  TweenSystem::Scope scope(*_system);
  TweenTimeline::Complete(*_system, *core);
}

void Tween::Goto(float seconds, bool andPlay) {
  TweenCore* core = ControllableCore("Goto");
  if (!core) return;
  TweenSystem::Scope scope(*_system);
  const std::uint32_t generation = core->generation;
  // Jumping skips whatever delay is left. Startup must come before the jump, since a fresh tween
  // has no start value yet and a speed-based one no length.
  core->delayComplete = true;
  core->elapsedDelay = core->delay;
  TweenTimeline::Startup(*_system, *core);
  TweenTimeline::GotoElapsed(*_system, *core, std::max(0.0f, seconds));
  // The jump can end the tween and its slot may be taken by another, so the playing flag is
  // written only if the generation still matches.
  if (core->alive && core->generation == generation) core->playing = andPlay && !core->complete;
}

void Tween::Kill(bool complete) {
  // A tween inside a sequence is not killed through its own handle; the sequence owns it.
  if (TweenCore* core = ControllableCore("Kill")) _system->KillCore(*core, complete);
}

}  // namespace engine
