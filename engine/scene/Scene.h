#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/core/TimeSettings.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameTimings.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/storage/ContentRoot.h"
#include "engine/storage/Preferences.h"

namespace engine {

// Size of the screen the scene is shown on, pixels.
struct Screen {
  int width = 1080;
  int height = 1920;
};

// Owns the scene objects and the services of one running scene (time, input,
// random, log, preferences, routines and the frame-loop systems), and runs the
// frame loop. Two scenes can run side by side.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Creates an active object, as the last child of `parent` (nullptr: a root).
  SceneObject& CreateObject(std::string name = "Object", Transform* parent = nullptr);
  // Builds a template's tree under `parent`, then runs the creation steps of its components.
  SceneObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

  // While one of these lives, new components wait with their creation step until it ends.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Scene& scene);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Scene& _scene;
  };

  // Runs the creation step of everything built so far, in creation order. Objects
  // created before Start are under construction; afterwards creation steps run at once.
  void Start();
  bool IsStarted() const { return _started; }

  // One frame of the loop, in the fixed order: time, input, before-first-frame,
  // physics steps, before-first-frame, per-frame, routines, tweens, after-update,
  // render, deferred destructions. `realDeltaSeconds` is the real time since the last frame.
  void Step(float realDeltaSeconds);
  // Runs `frames` frames of `deltaSeconds` each.
  void StepFrames(int frames, float deltaSeconds = 1.0f / 60.0f);

  // Deferred: the object (with its subtree) or component is destroyed at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Carries out the deferred destructions now (the frame loop does this in step 11).
  // Not for use inside a frame's passes: it compacts the component list.
  void FlushDestroyed();

  // Tells every component that the application is quitting.
  void Quit();
  bool IsQuitting() const { return _quitting; }

  // First component of type T in creation order on an active object (or any object).
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (Component* c : _components)
      if (c && (includeInactive || c->GetSceneObject().IsActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : _components)
      if (c && (includeInactive || c->GetSceneObject().IsActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // As FindAll, into `out` (cleared first), so a caller that keeps the vector
  // finds without allocating once it has grown.
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (Component* c : _components)
      if (c && (includeInactive || c->GetSceneObject().IsActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  template <class T>
  int Count(bool includeInactive = false) const {
    int n = 0;
    for (Component* c : _components)
      if (c && (includeInactive || c->GetSceneObject().IsActiveInHierarchy()) && dynamic_cast<T*>(c)) ++n;
    return n;
  }
  // First object with that name (active or not), or nullptr.
  SceneObject* FindObject(std::string_view name) const;
  int ObjectCount() const { return static_cast<int>(_objects.size()); }

  // The scene's system of type T (a SceneSystem taking Scene&), created on first use.
  template <class T>
  T& GetSystem() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto owned = std::make_unique<T>(*this);
    T& system = *owned;
    _systemIndex[std::type_index(typeid(T))] = owned.get();
    _systems.push_back(std::move(owned));
    return system;
  }
  template <class T>
  T* FindSystem() const {
    auto it = _systemIndex.find(std::type_index(typeid(T)));
    return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  // The frame's clock, read-only: only the frame loop advances it.
  const Time& GetTime() const { return _time; }
  // How the clock runs (time scale, physics step, target frame rate, longest frame): the
  // app's and the scene set-up's to choose; the frame loop reads them each frame.
  TimeSettings& GetTimeSettings() { return _time.settings; }
  const TimeSettings& GetTimeSettings() const { return _time.settings; }
  // Runs `body` as the callbacks of one extra physics step: the step's game time moves on
  // by one step and the clock reads as inside a step while it runs. For benchmarks and
  // tools that step part of a scene by hand; the frame loop runs its own steps.
  template <class Body>
  void RunAsPhysicsStep(Body&& body) {
    _time.fixedTime += _time.settings.fixedDeltaTime;
    _time.inFixedStep = true;
    body();
    _time.inFixedStep = false;
  }
  // Called with each component just before its physics-step callback runs, in the order
  // they run (empty: none). For tests and profiling tools that record what a step does.
  void SetPhysicsStepObserver(std::function<void(const Component&)> observer) {
    _physicsStepObserver = std::move(observer);
  }
  Input& GetInput() { return _input; }
  Random& GetRandom() { return _random; }
  Log& GetLog() { return _log; }
  Preferences& GetPreferences() { return *_preferences; }
  void SetPreferences(std::unique_ptr<Preferences> preferences) { _preferences = std::move(preferences); }
  // Where this scene's loaders read authored files.
  const ContentRoot& GetContent() const { return _content; }
  void SetContent(ContentRoot content) { _content = std::move(content); }
  RoutineRunner& GetRoutines() { return _routines; }
  // Whether this scene's frames are drawn (false in a simulation, which shows
  // nothing): components whose work only feeds the picture skip it when they are not.
  bool IsDrawn() const { return _drawn; }
  void SetDrawn(bool drawn) { _drawn = drawn; }
  Screen& GetScreen() { return _screen; }
  const Screen& GetScreen() const { return _screen; }
  // Where the real time of the last frames went (for the developer panel).
  FrameTimings& GetFrameTimings() { return _frameTimings; }
  // Order of the scene's transform changes: each change takes the next stamp, so a
  // transform tells a change of an ancestor after its last clearing by comparing stamps.
  std::uint64_t NextChangeStamp() { return ++_changeStamp; }
  std::uint64_t CurrentChangeStamp() const { return _changeStamp; }

 private:
  friend class SceneObject;
  friend class Component;

  bool IsConstructing() const { return !_started || _constructionDepth > 0; }
  void RegisterComponent(Component& component);
  // Awake (once) and OnEnable, as the component's state allows.
  void Activate(Component& component);
  void Deactivate(Component& component);
  void AwakePending();
  void RunStarts();
  // Lists a component that has just started in the step lists.
  void AddToSteps(Component& component);
  void FixedStep();
  // Clears the entries of the components `freed` names (about to be freed) in every
  // component list of the scene.
  template <class Freed>
  void ForgetFreed(const Freed& freed);
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void Compact();

  Time _time;
  Input _input;
  Random _random;
  Log _log;
  std::unique_ptr<Preferences> _preferences;
  ContentRoot _content;
  RoutineRunner _routines{_time};
  Screen _screen;
  std::function<void(const Component&)> _physicsStepObserver;
  FrameTimings _frameTimings;

  std::vector<std::unique_ptr<SceneObject>> _objects;
  // Every component in creation order; nullptr where one was freed (compacted at frame end).
  std::vector<Component*> _components;
  // The components the per-frame, after-update and physics steps visit: those started,
  // in creation order like _components, less those whose step turned out to be
  // Component's empty one (dropped after their first call); nullptr where one was freed.
  std::vector<Component*> _updaters;
  std::vector<Component*> _lateUpdaters;
  std::vector<Component*> _fixedUpdaters;
  std::vector<Component*> _pendingAwake;
  // The components whose before-first-frame step has not run yet, in creation order;
  // nullptr where one was freed (dropped by the next RunStarts).
  std::vector<Component*> _unstarted;
  // Handles, not pointers: a destruction step may free a target that is still listed.
  std::vector<Ref<Object>> _pendingDestroy;
  std::vector<std::unique_ptr<SceneSystem>> _systems;
  std::unordered_map<std::type_index, SceneSystem*> _systemIndex;
  double _accumulator = 0.0;
  // Transforms start with stamp 1 (changed); the first change takes 2.
  std::uint64_t _changeStamp = 1;
  int _constructionDepth = 0;
  bool _started = false;
  bool _quitting = false;
  bool _hasFreed = false;
  bool _runningStarts = false;
  // A component was registered or activated since the last before-first-frame pass began.
  bool _startsPending = false;
  std::uint32_t _nextOrder = 0;
  bool _drawn = true;
};

}  // namespace engine
