#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays an AnimatorController on the transforms below its scene object: float and
// trigger parameters pick states through transitions; each state's procedural
// clip moves, turns and scales named child transforms relative to their bind
// pose. Advances in the per-frame step on game time (scaled delta time). Without a
// controller (none set, or the file was bad) it does nothing. In a scene that is not
// drawn the states and parameters run on but no transform is written.
//
// The animator owns every (transform, property) pair that any clip of its
// controller animates and rewrites it each frame; tween other transforms (or other
// properties) from code.
class Animator : public Component {
 public:
  // Parameter id of a name (32-bit FNV-1a); compute once and keep it.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  // Loads the controller from a content file (relative paths from the content
  // folder); on failure logs one error and the animator stays idle. Returns success.
  bool LoadController(const std::filesystem::path& file);
  // Uses a controller already loaded (shared between animators); nullptr stops it.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* GetController() const { return _controller.get(); }
  bool HasController() const { return _controller != nullptr; }

  // Float parameters; unknown ids or ids of another kind are ignored with one warning each.
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  // Value of a float parameter (0 when unknown).
  float GetFloat(int id) const;
  // Sets a trigger; it stays set until a transition that tests it fires.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  // True while the trigger is set and not yet consumed.
  bool IsTriggerSet(int id) const;

  // Back to the default state at time 0, parameters to their defaults, triggers
  // cleared, every animated transform back to its bind pose.
  void Rebind();

  // Name of the current state (the destination while blending); empty without a controller.
  std::string_view CurrentStateName() const;
  // True while a transition blends into the current state.
  bool IsInTransition() const { return _inTransition; }
  // Seconds the current state has played (after its speed is applied).
  float CurrentStateTime() const { return _stateTime; }
  // Current state's time divided by its clip's duration (counts loops; 1 s for a clip-less state).
  float CurrentNormalizedTime() const;

  // Playback rate of the whole animator (1 = game time).
  float GetSpeed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  // Advances by `deltaTime` seconds: transitions, state time, pose. Update calls it
  // with the frame's scaled delta time; tests may call it directly.
  void Tick(float deltaTime);

  void Update() override;

 private:
  // One animated (transform, property) pair with its bind-pose value.
  struct Binding {
    Ref<SceneObject> object;
    AnimationProperty property = AnimationProperty::Position;
    vec3 bindVector{0.0f};
    quat bindRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void Bind();
  void ResetParameters();
  void EnterState(int state, float blendDuration);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void ConsumeTriggers(const AnimatorTransition& transition);
  float StateRate(int state) const;
  float NormalizedTime(int state, float time) const;
  void SampleState(int state, float time, std::vector<vec3>& out) const;
  void ApplyPose();
  void RestoreBindPose();
  void WarnOnce(int id, std::string_view what);

  std::shared_ptr<const AnimatorController> _controller;
  bool _bound = false;
  std::vector<Binding> _bindings;
  // Per clip, per channel: index into _bindings, or -1 when the path is missing.
  std::vector<std::vector<int>> _channelBindings;
  std::vector<float> _floatValues;
  std::vector<bool> _triggers;
  std::vector<int> _warnedIds;

  int _state = 0;
  float _stateTime = 0.0f;
  bool _inTransition = false;
  // Blend source: a live state, or (-1) the frozen pose of an interrupted blend.
  int _sourceState = -1;
  float _sourceTime = 0.0f;
  float _blendTime = 0.0f;
  float _blendDuration = 0.0f;
  float _speed = 1.0f;

  // Scratch pose buffers, one value per binding (kept to avoid per-frame allocation).
  std::vector<vec3> _pose;
  std::vector<vec3> _sourcePose;
  std::vector<vec3> _frozenPose;
};

}  // namespace engine
