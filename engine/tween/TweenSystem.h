#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenCore;
enum class TweenKind : std::uint8_t;

// The scene's tweens: creates, owns and advances every tween, sequence and delayed
// call of one scene (scene.GetSystem<TweenSystem>()). Frame-clock tweens advance in
// frame loop step 8, physics-clock tweens after the physics-step callbacks of every
// step (step 4), manual ones in ManualUpdate. A tween starts counting from the clock
// tick after the one it was created in, so a 1 s tween made in a per-frame step
// completes in the frame one second later, and a 0.2 s physics-clock tween made in a
// physics step completes ten 0.02 s steps later. Tween state is pooled: once the pool
// has grown, creating, running and killing tweens allocates nothing (callbacks with
// small captures included).
//
// Typical uses:
//   TweenSystem& tweens = GetScene().GetSystem<TweenSystem>();
//   _stunTween = tweens.DelayedCall(1.0f, [this] { EndStun(); }).SetTarget(*this);
//   _hopTween = tweens.DelayedCall(0.2f, [this] { EndHop(); }).SetUpdate(UpdateType::Fixed, true);
//   DOLocalRotate(t, {0, 360, 0}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::OutQuad);
//   tweens.KillTweensOf(t);                         // stop without completing
//   Sequence s = tweens.CreateSequence();
//   s.Append(DOLocalMove(t, end, 0.5f)).Join(DOScale(t, 0.0f, 0.5f)).OnComplete(done);
//   _bar = DOValue(slider, 0.5f, 0.5f).SetAutoKill(false);  // later: _bar.ChangeValues(from, to, 0.5f)
class TweenSystem : public SceneSystem, public Object {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;

  // A tween of any value from its current reading to `endValue` over `duration` seconds.
  // T is float, int (rounded to the nearest whole value), vec2, vec3, vec4 (colours) or
  // quat (the short way). The start value is read from the getter when the tween
  // starts (after its delay), not when it is created.
  template <class T>
  Tween To(std::function<std::type_identity_t<T>()> getter, std::function<void(std::type_identity_t<T>)> setter,
           T endValue, float duration);
  // A rotation tween towards Euler angles in degrees (see RotateMode).
  Tween ToRotation(std::function<quat()> getter, std::function<void(quat)> setter, vec3 endEulerDegrees, float duration,
                   RotateMode mode = RotateMode::Fast);
  // A text tween: the end text replaces the start text character by character from the
  // left. With richTextEnabled, markup tags ("<b>", "</color>") are copied whole and do
  // not count as characters. A scramble mode fills the not yet revealed part with random
  // characters (from scrambleChars for ScrambleMode::Custom). Characters are UTF-8 code points.
  Tween ToText(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
               std::string endValue, float duration, bool richTextEnabled = true,
               ScrambleMode scrambleMode = ScrambleMode::None, std::string scrambleChars = {});
  // An empty sequence to fill with Append, Join, Insert, ...
  Sequence CreateSequence();
  // Calls `callback` once after `seconds`. By default unaffected by the time scale
  // (unscaled frame clock); SetUpdate changes the clock. Killing it never runs the
  // callback unless Kill(true) is asked. Tie it to its owner with SetTarget(*this) so it
  // dies with the owner.
  Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

  // Kills every tween of that target, and every sequence holding one; returns how many
  // tweens were killed. With complete they first jump to their end.
  int KillTweensOf(const TweenTarget& target, bool complete = false);
  // Kills every tween; returns how many.
  int KillAll(bool complete = false);
  // True while a live tween (or a sequence holding one) animates that target.
  bool IsTweening(const TweenTarget& target) const;
  // Tweens alive, sequences and delayed calls included, tweens inside sequences not.
  int ActiveCount() const;

  // Advances the tweens set to UpdateType::Manual: deltaTime for scaled ones,
  // unscaledDeltaTime for independent ones, in seconds.
  void ManualUpdate(float deltaTime, float unscaledDeltaTime);

  // Ease that new tweens get, and that Ease::Unset stands for (default OutQuad).
  void SetDefaultEase(Ease ease);
  Ease GetDefaultEase() const { return _defaultEase; }
  // Auto-kill setting of new tweens (default true).
  void SetDefaultAutoKill(bool autoKill) { _defaultAutoKill = autoKill; }
  bool GetDefaultAutoKill() const { return _defaultAutoKill; }

  void AfterPhysicsCallbacks(float fixedDeltaTime) override;
  void FrameClock() override;

 private:
  friend class Tween;
  friend class Sequence;
  friend class TweenTimeline;

  // Marks tween code on the stack: released slots are recycled only when the last
  // scope ends, never under a running pass or callback.
  class Scope {
   public:
    explicit Scope(TweenSystem& system) : _system(system) { ++_system._passDepth; }
    ~Scope() {
      if (--_system._passDepth == 0) _system.Compact();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TweenSystem& _system;
  };

  // A fresh pooled tween of one kind, with the system's defaults.
  TweenCore& Allocate(TweenKind kind);
  TweenCore* Resolve(std::uint32_t index, std::uint32_t generation) const;
  void KillCore(TweenCore& core, bool complete);
  void Release(TweenCore& core);
  void RunPass(UpdateType type, double scaledDelta, double unscaledDelta);
  void Compact();
  bool HoldsTarget(const TweenCore& core, const void* id) const;
  void Warn(const char* message);

  std::vector<std::unique_ptr<TweenCore>> _pool;
  // Live top-level tweens in creation order (killed ones until the next compaction).
  std::vector<std::uint32_t> _active;
  std::vector<std::uint32_t> _free;
  // Killed slots that become reusable at the next compaction.
  std::vector<std::uint32_t> _released;
  int _passDepth = 0;
  // Set when tweens moved into sequences, so the next compaction drops them from _active.
  bool _activeDirty = false;
  Ease _defaultEase;
  bool _defaultAutoKill = true;
};

}  // namespace engine
