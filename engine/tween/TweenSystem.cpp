/*
 * Creates tweens in pooled slots, advances them on the frame, physics and manual clocks, and
 * recycles the slots of killed ones. Allocate takes a slot and lists it in _active; RunPass walks
 * that list and hands each eligible core to TweenTimeline::Advance. Release only marks a slot dead
 * and raises its generation, which makes existing handles inert, while Compact later resets it and
 * returns it to _free. Compact runs here only when _passDepth is zero, as the last Scope ends or
 * from Allocate, so slots and list positions stay put while tween code is on the stack.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenTimeline.h"

namespace engine {
namespace {

template <class T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
  if constexpr (std::is_same_v<T, int>) return ValueKind::Int;
  if constexpr (std::is_same_v<T, vec2>) return ValueKind::Vec2;
  if constexpr (std::is_same_v<T, vec3>) return ValueKind::Vec3;
  if constexpr (std::is_same_v<T, vec4>) return ValueKind::Vec4;
  if constexpr (std::is_same_v<T, quat>) return ValueKind::Quat;
  return ValueKind::None;
}

// Packs a value into four doubles so that one field serves every kind. A 32-bit int survives
// exactly, where a float would already turn 16777217 into 16777216.
template <class T>
glm::dvec4 Raw(const T& value) {
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) return glm::dvec4(value, 0.0, 0.0, 0.0);
  if constexpr (std::is_same_v<T, vec2>) return glm::dvec4(value.x, value.y, 0.0, 0.0);
  if constexpr (std::is_same_v<T, vec3>) return glm::dvec4(value.x, value.y, value.z, 0.0);
  if constexpr (std::is_same_v<T, vec4>) return glm::dvec4(value);
  if constexpr (std::is_same_v<T, quat>) return glm::dvec4(value.x, value.y, value.z, value.w);
}

// Back to the state of a fresh slot; strings and vectors keep their storage.
void ResetCore(TweenCore& c) {
  // The generation is not reset: if it went back, an old handle could match the slot's next tween.
  // Kind, ease, auto-kill and the birth times are left too, since Allocate overwrites them.
  c.alive = false;
  c.valueKind = ValueKind::None;
  c.duration = 0.0f;
  c.delay = 0.0f;
  c.loops = 1;
  c.loopType = LoopType::Restart;
  c.updateType = UpdateType::Normal;
  c.independent = false;
  c.speedBased = false;
  c.relative = false;
  c.rotateMode = RotateMode::Fast;
  c.target = TweenTarget();
  c.onComplete = nullptr;
  c.onUpdate = nullptr;
  c.callback = nullptr;
  c.playing = true;
  c.startupDone = false;
  c.delayComplete = false;
  c.complete = false;
  c.elapsedDelay = 0.0;
  c.elapsed = 0.0;
  c.loopDuration = 0.0;
  c.sequenced = false;
  c.parentIndex = 0;
  c.items.clear();
  c.lastInsertTime = 0.0;
  c.headPosition = -1.0;
  c.headLoop = 0;
  c.startValue = c.endValue = c.changeValue = glm::dvec4(0.0);
  c.startRotation = c.endRotation = Math::Identity;
  c.startSet = false;
  c.startText.clear();
  c.endText.clear();
  c.textBuffer.clear();
  c.scrambleChars.clear();
  c.scrambleMode = ScrambleMode::None;
  c.richText = true;
  c.lastTextLength = -1;
  c.accessor = std::monostate();
}

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : SceneSystem(scene), _defaultEase(Ease::OutQuad) {}

TweenSystem::~TweenSystem() = default;

void TweenSystem::SetDefaultEase(Ease ease) {
  _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

TweenCore& TweenSystem::Allocate(TweenKind kind) {
  // Slots released outside a Scope may still wait in _released, so this makes them reusable before
  // the pool grows.
  if (_passDepth == 0) Compact();
  std::uint32_t index = 0;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_pool.size());
    // The pool holds pointers, so references to existing cores stay valid when a callback creates
    // tweens and the vector reallocates.
    _pool.push_back(std::make_unique<TweenCore>());
    _pool.back()->index = index;
    // Every tween can be released and freed at once without the lists growing then.
    _released.reserve(_pool.capacity());
    _free.reserve(_pool.capacity());
  }
  TweenCore& core = *_pool[index];
  core.alive = true;
  core.kind = kind;
  core.ease = _defaultEase;
  core.autoKill = _defaultAutoKill;
  const Time& time = GetScene().GetTime();
  core.bornFrame = time.frameCount;
  core.bornFixedTime = time.fixedTime;
  _active.push_back(index);
  return core;
}

TweenCore* TweenSystem::Resolve(std::uint32_t index, std::uint32_t generation) const {
  if (index >= _pool.size()) return nullptr;
  TweenCore* core = _pool[index].get();
  // Release raises the generation, so a handle with generation 3 gets nullptr once the slot is at
  // 4, even when a new tween lives there.
  return core->alive && core->generation == generation ? core : nullptr;
}

// T is deduced from endValue alone, because type_identity_t keeps the two function parameters out
// of deduction and so lets lambdas convert.
template <class T>
Tween TweenSystem::To(std::function<std::type_identity_t<T>()> getter,
                      std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration) {
  static_assert(KindOf<T>() != ValueKind::None, "To tweens float, int, vec2, vec3, vec4 or quat");
  TweenCore& core = Allocate(TweenKind::Tweener);
  core.valueKind = KindOf<T>();
  core.accessor = TweenAccessor<T>{std::move(getter), std::move(setter)};
  core.endValue = Raw(endValue);
  if constexpr (std::is_same_v<T, quat>) core.endRotation = glm::normalize(endValue);
  core.duration = std::max(0.0f, duration);
  core.loopDuration = core.duration;
  return Tween(*this, core.index, core.generation);
}

// The template body is visible only in this file, so each supported type needs an instantiation
// here; without one, callers fail to link.
template Tween TweenSystem::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween TweenSystem::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween TweenSystem::To<vec2>(std::function<vec2()>, std::function<void(vec2)>, vec2, float);
template Tween TweenSystem::To<vec3>(std::function<vec3()>, std::function<void(vec3)>, vec3, float);
template Tween TweenSystem::To<vec4>(std::function<vec4()>, std::function<void(vec4)>, vec4, float);
template Tween TweenSystem::To<quat>(std::function<quat()>, std::function<void(quat)>, quat, float);

Tween TweenSystem::ToRotation(std::function<quat()> getter, std::function<void(quat)> setter, vec3 endEulerDegrees,
                              float duration, RotateMode mode) {
  TweenCore& core = Allocate(TweenKind::Tweener);
  core.valueKind = ValueKind::Rotation;
  core.rotateMode = mode;
  core.accessor = TweenAccessor<quat>{std::move(getter), std::move(setter)};
  // The Euler degrees are kept beside the quaternion because a quaternion loses whole turns: {0,
  // 360, 0} gives the same orientation as no rotation.
  core.endValue = Raw(endEulerDegrees);
  core.endRotation = Math::Euler(endEulerDegrees);
  core.duration = std::max(0.0f, duration);
  core.loopDuration = core.duration;
  return Tween(*this, core.index, core.generation);
}

Tween TweenSystem::ToText(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                          std::string endValue, float duration, bool richTextEnabled, ScrambleMode scrambleMode,
                          std::string scrambleChars) {
  TweenCore& core = Allocate(TweenKind::Tweener);
  core.valueKind = ValueKind::Text;
  core.accessor = TextAccessor{std::move(getter), std::move(setter)};
  core.endText = std::move(endValue);
  core.richText = richTextEnabled;
  core.scrambleMode = scrambleMode;
  core.scrambleChars = std::move(scrambleChars);
  core.duration = std::max(0.0f, duration);
  core.loopDuration = core.duration;
  return Tween(*this, core.index, core.generation);
}

Sequence TweenSystem::CreateSequence() {
  TweenCore& core = Allocate(TweenKind::Sequence);
  // A sequence plays its tweens' own eases over linear time.
  core.ease = Ease::Linear;
  return Sequence(*this, core.index, core.generation);
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
  TweenCore& core = Allocate(TweenKind::DelayedCall);
  core.callback = std::move(callback);
  core.duration = std::max(0.0f, seconds);
  core.loopDuration = core.duration;
  core.independent = ignoreTimeScale;
  return Tween(*this, core.index, core.generation);
}

void TweenSystem::KillCore(TweenCore& core, bool complete) {
  if (!core.alive) return;
  if (complete && !core.complete) {
    // The Scope keeps the slot from being recycled while completion callbacks run, so the check
    // below can tell whether completing has already released this tween.
    Scope scope(*this);
    const std::uint32_t generation = core.generation;
    TweenTimeline::Complete(*this, core);
    if (!core.alive || core.generation != generation) return;
  }
  Release(core);
}

// Kills a tween and the tweens nested in it without running callbacks. The stored functions are
// cleared only in Compact, so within a Scope a callback can kill its own tween without destroying
// the function being run.
void TweenSystem::Release(TweenCore& core) {
  if (!core.alive) return;
  core.alive = false;
  ++core.generation;
  for (const SequenceItem& item : core.items) {
    if (item.isCallback) continue;
    if (TweenCore* nested = Resolve(item.index, item.generation)) Release(*nested);
  }
  _released.push_back(core.index);
}

void TweenSystem::Compact() {
  if (_released.empty() && !_activeDirty) return;
  _activeDirty = false;
  // Dead entries must leave _active before their slots reach _free; a reused slot would otherwise
  // be listed twice and advance twice per pass. Sequenced tweens leave the list too but keep their
  // slots.
  std::erase_if(_active, [&](std::uint32_t index) {
    const TweenCore& core = *_pool[index];
    return !core.alive || core.sequenced;
  });
  for (std::uint32_t index : _released) {
    ResetCore(*_pool[index]);
    _free.push_back(index);
  }
  _released.clear();
}

void TweenSystem::RunPass(UpdateType type, double scaledDelta, double unscaledDelta) {
  const Time& time = GetScene().GetTime();
  Scope scope(*this);
  // Callbacks may append tweens to _active, so the loop uses indices, which survive reallocation,
  // and a count taken beforehand, which leaves newcomers for a later pass.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore& core = *_pool[_active[i]];
    if (!core.alive || core.sequenced || core.updateType != type || !core.playing || core.complete) continue;
    // A tween made in frame 10 is skipped while frameCount is 10 and first advances in frame 11;
    // the next line does the same with physics time. Manual tweens have no such wait.
    if (type == UpdateType::Normal && core.bornFrame >= time.frameCount) continue;
    if (type == UpdateType::Fixed && core.bornFixedTime >= time.fixedTime) continue;
    if (!core.target.IsAlive()) {
      Release(core);
      continue;
    }
    TweenTimeline::Advance(*this, core, core.independent ? unscaledDelta : scaledDelta);
  }
}

void TweenSystem::FrameClock() {
  const Time& time = GetScene().GetTime();
  RunPass(UpdateType::Normal, time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::AfterPhysicsCallbacks(float fixedDeltaTime) {
  // Real time between two steps: a step covers fixedDeltaTime of game time.
  const float scale = GetScene().GetTime().settings.timeScale;
  // With a 0.02 s step and a time scale of 0.5, independent tweens advance 0.04 s. A scale of 0
  // cannot be divided by, so the step itself is used.
  const double unscaled = scale > 0.0f ? fixedDeltaTime / static_cast<double>(scale) : fixedDeltaTime;
  RunPass(UpdateType::Fixed, fixedDeltaTime, unscaled);
}

void TweenSystem::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
  RunPass(UpdateType::Manual, std::max(0.0f, deltaTime), std::max(0.0f, unscaledDeltaTime));
}

// Searches nested sequences recursively, so a target deep inside marks the whole outer sequence as
// holding it.
bool TweenSystem::HoldsTarget(const TweenCore& core, const void* id) const {
  if (core.target.Id() == id) return true;
  for (const SequenceItem& item : core.items) {
    if (item.isCallback) continue;
    if (const TweenCore* nested = Resolve(item.index, item.generation); nested && HoldsTarget(*nested, id)) return true;
  }
  return false;
}

int TweenSystem::KillTweensOf(const TweenTarget& target, bool complete) {
  // An unset target has a null id, which would match every tween created without a target.
  if (!target.IsSet()) return 0;
  int killed = 0;
  Scope scope(*this);
  // Tweens created by completion callbacks lie past this count and survive; one already killed by
  // an earlier callback fails the alive test and is not counted.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore& core = *_pool[_active[i]];
    if (!core.alive || core.sequenced || !HoldsTarget(core, target.Id())) continue;
    KillCore(core, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  int killed = 0;
  Scope scope(*this);
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore& core = *_pool[_active[i]];
    if (!core.alive || core.sequenced) continue;
    KillCore(core, complete);
    ++killed;
  }
  return killed;
}

bool TweenSystem::IsTweening(const TweenTarget& target) const {
  if (!target.IsSet()) return false;
  for (std::uint32_t index : _active) {
    const TweenCore& core = *_pool[index];
    if (core.alive && !core.sequenced && HoldsTarget(core, target.Id())) return true;
  }
  return false;
}

int TweenSystem::ActiveCount() const {
  int count = 0;
  // Killed or sequenced entries can stay in _active until the next Compact, so its size cannot
  // serve as the count.
  for (std::uint32_t index : _active) count += _pool[index]->alive && !_pool[index]->sequenced ? 1 : 0;
  return count;
}

void TweenSystem::Warn(const char* message) {
  GetScene().GetLog().Warning(message);
}

}  // namespace engine
