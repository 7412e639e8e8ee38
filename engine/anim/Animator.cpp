/*
 * Runs a state machine over the controller's clips and writes the resulting pose to the bound
 * transforms. The first Tick binds channel paths to objects and records their bind values; each
 * Tick then advances the clocks, tries transitions and, if the scene is drawn, samples and blends
 * the pose. Poses are stored as offsets from the bind pose, one entry per binding, so _bindings,
 * _channelBindings and the pose buffers must be rebuilt together. The controller is shared and
 * read only; parameter values, triggers and clocks live in the animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// The object at `path` (child names joined by '/') below `root`, or nullptr.
SceneObject* ResolvePath(SceneObject& root, std::string_view path) {
  // Walks down one name at a time. An empty path returns the root, empty names are skipped ("a//b"
  // equals "a/b"), and among siblings with the same name the first child wins, with no return to
  // try another.
  SceneObject* current = &root;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) continue;
    SceneObject* next = nullptr;
    for (Transform* child : current->GetTransform().GetChildren()) {
      if (child->GetSceneObject().GetName() == name) {
        next = &child->GetSceneObject();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return current;
}

}  // namespace

bool Animator::LoadController(const std::filesystem::path& file) {
  auto controller = AnimatorControllerLoader::Load(GetScene().GetContent(), file, GetScene().GetLog());
  // Also runs when loading failed, so a bad file stops the controller that was playing before.
  SetController(controller);
  return controller != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Must come before the bindings are cleared, since they hold the only record of the bind pose.
  // The next Bind then reads rest values rather than an animated pose.
  RestoreBindPose();
  _bindings.clear();
  _channelBindings.clear();
  _bound = false;
  _controller = std::move(controller);
  // Sizes the value arrays from the new controller, so it has to follow the assignment above.
  ResetParameters();
  _state = _controller ? _controller->defaultState : 0;
  _stateTime = 0.0f;
  _inTransition = false;
}

void Animator::Bind() {
  _bound = true;
  _channelBindings.assign(_controller->clips.size(), {});
  SceneObject& root = GetSceneObject();
  std::vector<std::string_view> missing;
  for (std::size_t c = 0; c < _controller->clips.size(); ++c) {
    const AnimationClip& clip = _controller->clips[c];
    for (const AnimationChannel& channel : clip.channels) {
      SceneObject* target = ResolvePath(root, channel.path);
      if (!target) {
        // A missing path still gets an entry, because SampleState uses the channel's position in
        // the clip as the index into this list.
        _channelBindings[c].push_back(-1);
        if (std::find(missing.begin(), missing.end(), channel.path) != missing.end()) continue;
        missing.push_back(channel.path);
        GetScene().GetLog().Warning("Animator on '" + root.GetName() + "': controller '" + _controller->source +
                                    "', clip '" + clip.name + "' animates '" + channel.path +
                                    "', which is not below it; its channels are skipped");
        continue;
      }
      // Channels on the same object and property share one binding across all clips. If two clips
      // both rotate "Arm", both map to the same index, which lets a blend compare their values
      // directly.
      int index = -1;
      for (std::size_t b = 0; b < _bindings.size(); ++b)
        if (_bindings[b].object.Get() == target && _bindings[b].property == channel.property)
          index = static_cast<int>(b);
      if (index < 0) {
        Binding binding;
        binding.object = target;
        binding.property = channel.property;
        const Transform& t = target->GetTransform();
        // For a rotation binding this stores the scale, which is not used; the rest value is
        // bindRotation.
        binding.bindVector = channel.property == AnimationProperty::Position ? t.GetLocalPosition() : t.GetLocalScale();
        binding.bindRotation = t.GetLocalRotation();
        index = static_cast<int>(_bindings.size());
        _bindings.push_back(binding);
      }
      _channelBindings[c].push_back(index);
    }
  }
  // SampleState and ApplyPose index these buffers without growing them, so their size must match
  // _bindings.
  _pose.assign(_bindings.size(), vec3(0.0f));
  _sourcePose.assign(_bindings.size(), vec3(0.0f));
  _frozenPose.assign(_bindings.size(), vec3(0.0f));
}

void Animator::ResetParameters() {
  const std::size_t count = _controller ? _controller->parameters.size() : 0;
  // Both arrays have a slot for every parameter of either kind, so one parameter index works in
  // both.
  _floatValues.assign(count, 0.0f);
  _triggers.assign(count, false);
  for (std::size_t i = 0; i < count; ++i) _floatValues[i] = _controller->parameters[i].defaultValue;
}

void Animator::WarnOnce(int id, std::string_view what) {
  // Remembering the id keeps a call repeated every frame from filling the log. Callers must have a
  // controller, as the message reads its source.
  if (std::find(_warnedIds.begin(), _warnedIds.end(), id) != _warnedIds.end()) return;
  _warnedIds.push_back(id);
  GetScene().GetLog().Warning("Animator on '" + GetSceneObject().GetName() + "': no " + std::string(what) +
                              " parameter with id " + std::to_string(id) + " in controller '" + _controller->source +
                              "'");
}

void Animator::SetFloat(int id, float value) {
  if (!_controller) return;
  const int index = _controller->FindParameter(id);
  if (index < 0 || _controller->parameters[index].kind != AnimatorParameterKind::Float) return WarnOnce(id, "float");
  _floatValues[index] = value;
}

float Animator::GetFloat(int id) const {
  const int index = _controller ? _controller->FindParameter(id) : -1;
  return index < 0 ? 0.0f : _floatValues[index];
}

void Animator::SetTrigger(int id) {
  if (!_controller) return;
  const int index = _controller->FindParameter(id);
  if (index < 0 || _controller->parameters[index].kind != AnimatorParameterKind::Trigger)
    return WarnOnce(id, "trigger");
  _triggers[index] = true;
}

void Animator::ResetTrigger(int id) {
  const int index = _controller ? _controller->FindParameter(id) : -1;
  if (index >= 0) _triggers[index] = false;
}

bool Animator::IsTriggerSet(int id) const {
  const int index = _controller ? _controller->FindParameter(id) : -1;
  return index >= 0 && _triggers[index];
}

// Parameters and state start afresh, but _speed is kept. Missing paths are warned about again,
// because Bind starts a new list.
void Animator::Rebind() {
  if (!_controller) return;
  RestoreBindPose();
  // Bind again so transforms added since the first bind are picked up; the known
  // ones were just put back, so their bind pose is read unchanged.
  _bindings.clear();
  Bind();
  ResetParameters();
  _state = _controller->defaultState;
  _stateTime = 0.0f;
  _inTransition = false;
}

std::string_view Animator::CurrentStateName() const {
  return _controller ? std::string_view(_controller->states[_state].name) : std::string_view();
}

float Animator::CurrentNormalizedTime() const {
  return _controller ? NormalizedTime(_state, _stateTime) : 0.0f;
}

float Animator::NormalizedTime(int state, float time) const {
  const int clip = _controller->states[state].clip;
  const float duration = clip >= 0 ? _controller->clips[clip].duration : 1.0f;
  // The time is not wrapped: 3 seconds in a looping 2 second clip give 1.5, so an exit time of 1.5
  // means halfway through the second loop.
  return time / duration;
}

float Animator::StateRate(int state) const {
  const AnimatorState& s = _controller->states[state];
  // A negative parameter stops the state instead of playing it backwards: with speed 2, a
  // parameter of 0.5 gives rate 1 and -3 gives 0.
  const float factor = s.speedParameter >= 0 ? std::max(0.0f, _floatValues[s.speedParameter]) : 1.0f;
  return s.speed * factor;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    switch (c.mode) {
      case AnimatorCondition::Mode::Greater:
        // Strict comparison, negated so that a NaN value fails the condition instead of passing
        // it.
        if (!(_floatValues[c.parameter] > c.threshold)) return false;
        break;
      case AnimatorCondition::Mode::Less:
        if (!(_floatValues[c.parameter] < c.threshold)) return false;
        break;
      case AnimatorCondition::Mode::Trigger:
        if (!_triggers[c.parameter]) return false;
        break;
    }
  }
  // The exit time is measured on the current state, also for any-state transitions. With no
  // conditions and no exit time the transition fires at once.
  return !transition.hasExitTime || NormalizedTime(_state, _stateTime) >= transition.exitTime;
}

// Called only once the whole transition holds, so a trigger is not lost to a transition that fails
// on another condition.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const AnimatorCondition& c : transition.conditions)
    if (c.mode == AnimatorCondition::Mode::Trigger) _triggers[c.parameter] = false;
}

// Fires at most one transition per call, so a chain of states takes at least one Tick per step.
bool Animator::TryTransitions() {
  // Any-state transitions first, then the current state's, each in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : _controller->transitions) {
      if (pass == 0 ? t.from != -1 : t.from != _state) continue;
      // Without this, an any-state transition whose condition stays true would restart its own
      // target on every Tick.
      if (pass == 0 && t.to == _state && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      ConsumeTriggers(t);
      EnterState(t.to, t.duration);
      return true;
    }
  }
  return false;
}

void Animator::EnterState(int state, float blendDuration) {
  if (blendDuration > 0.0f) {
    if (_inTransition) {
      // Blend on from what is on screen now rather than jumping back to a source.
      _frozenPose = _pose;
      _sourceState = -1;
    } else {
      // Saved before _state and _stateTime are overwritten below, so the old state can keep
      // playing during the blend.
      _sourceState = _state;
      _sourceTime = _stateTime;
    }
    _inTransition = true;
    _blendTime = 0.0f;
    _blendDuration = blendDuration;
  } else {
    // A zero duration cuts straight to the new state and also drops a running blend. ApplyPose can
    // therefore divide by _blendDuration, which is above 0 whenever _inTransition is set.
    _inTransition = false;
  }
  _state = state;
  _stateTime = 0.0f;
}

void Animator::Tick(float deltaTime) {
  if (!_controller) return;
  if (!_bound) Bind();
  const float step = deltaTime * _speed;
  // Clocks move before transitions are tried, so exit times see this step's time. A state entered
  // below is first shown at time 0.
  _stateTime += step * StateRate(_state);
  if (_inTransition) {
    if (_sourceState >= 0) _sourceTime += step * StateRate(_sourceState);
    _blendTime += step;
    if (_blendTime >= _blendDuration) _inTransition = false;
  }
  TryTransitions();
  // The pose only moves what is drawn: a scene that is not drawn keeps the states
  // and their clocks running and leaves the transforms alone.
  if (GetScene().IsDrawn()) ApplyPose();
}

void Animator::Update() {
  Tick(GetScene().GetTime().deltaTime);
}

void Animator::SampleState(int state, float time, std::vector<vec3>& out) const {
  // Starting from neutral values returns whatever this clip does not animate to the bind pose,
  // even if another state moved it. A state without a clip stops here.
  for (std::size_t b = 0; b < _bindings.size(); ++b) out[b] = NeutralValue(_bindings[b].property);
  const int clipIndex = _controller->states[state].clip;
  if (clipIndex < 0) return;
  const AnimationClip& clip = _controller->clips[clipIndex];
  const float keyTime = clip.LocalTime(time);
  // Sine waves of a looped clip run on unwrapped time so they never jump at the wrap.
  const float sineTime = clip.loop ? time : keyTime;
  const std::vector<int>& bindings = _channelBindings[clipIndex];
  for (std::size_t i = 0; i < clip.channels.size(); ++i) {
    const int b = bindings[i];
    if (b < 0) continue;
    const AnimationChannel& channel = clip.channels[i];
    const float t = channel.kind == AnimationChannel::Kind::Sine ? sineTime : keyTime;
    // Several channels may drive one binding: position offsets 1 and 2 add up to 3, while scales 2
    // and 1.5 multiply to 3.
    out[b] = CombineValues(channel.property, out[b], channel.Sample(t));
  }
}

void Animator::ApplyPose() {
  SampleState(_state, _stateTime, _pose);
  if (_inTransition) {
    if (_sourceState >= 0) SampleState(_sourceState, _sourceTime, _sourcePose);
    const std::vector<vec3>& source = _sourceState >= 0 ? _sourcePose : _frozenPose;
    // The clamp also covers a negative step, which can take _blendTime below 0.
    const float w = std::clamp(_blendTime / _blendDuration, 0.0f, 1.0f);
    // Blends each component in a straight line, including Euler degrees, so rotation follows the
    // numbers and not the shortest arc: halfway from 350 to 10 is 180.
    for (std::size_t b = 0; b < _pose.size(); ++b) _pose[b] = source[b] + (_pose[b] - source[b]) * w;
  }
  for (std::size_t b = 0; b < _bindings.size(); ++b) {
    SceneObject* object = _bindings[b].object.Get();
    // A binding whose object is gone is skipped but kept, since removing it would shift the
    // indices in _channelBindings.
    if (!object) continue;
    Transform& t = object->GetTransform();
    const Binding& binding = _bindings[b];
    switch (binding.property) {
      case AnimationProperty::Position:
        // Each write starts from the stored bind value and not from the transform's current one,
        // so offsets do not build up from frame to frame.
        t.SetLocalPosition(binding.bindVector + _pose[b]);
        break;
      case AnimationProperty::Rotation:
        t.SetLocalRotation(binding.bindRotation * Math::Euler(_pose[b]));
        break;
      case AnimationProperty::Scale:
        t.SetLocalScale(binding.bindVector * _pose[b]);
        break;
    }
  }
}

// Does nothing before the first Bind, when there are no bindings. Only the bound property is
// written, so other changes to the same transform survive.
void Animator::RestoreBindPose() {
  for (const Binding& binding : _bindings) {
    SceneObject* object = binding.object.Get();
    if (!object) continue;
    Transform& t = object->GetTransform();
    switch (binding.property) {
      case AnimationProperty::Position:
        t.SetLocalPosition(binding.bindVector);
        break;
      case AnimationProperty::Rotation:
        t.SetLocalRotation(binding.bindRotation);
        break;
      case AnimationProperty::Scale:
        t.SetLocalScale(binding.bindVector);
        break;
    }
  }
}

}  // namespace engine
