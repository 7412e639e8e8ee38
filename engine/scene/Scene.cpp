#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <unordered_set>

namespace engine {

Scene::Scene() : _preferences(std::make_unique<Preferences>()) {}

Scene::~Scene() {
  // Destruction steps first, while every system still exists; then free the
  // objects (their components may release resources of a system); then the systems.
  // Index loop: a destruction step may still add components. Routines end before
  // the objects they belong to are freed.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i];
    if (!c) continue;
    Deactivate(*c);
    _routines.StopAll(c);
    if (c->_awoken) c->OnDestroy();
  }
  _objects.clear();
  _components.clear();
  _systems.clear();
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : _scene(scene) {
  ++_scene._constructionDepth;
}

Scene::ConstructionScope::~ConstructionScope() {
  if (--_scene._constructionDepth == 0 && _scene._started) _scene.AwakePending();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *_objects.back();
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
  ConstructionScope scope(*this);
  SceneObject& root = CreateObject(objectTemplate.name, parent);
  if (objectTemplate.build) objectTemplate.build(root);
  return root;
}

SceneObject* Scene::FindObject(std::string_view name) const {
  for (const auto& object : _objects)
    if (object->GetName() == name) return object.get();
  return nullptr;
}

void Scene::RegisterComponent(Component& component) {
  component._order = _nextOrder++;
  _components.push_back(&component);
  // The step lists have room for every component: a start (a pooled object shown
  // mid-race) never allocates.
  for (std::vector<Component*>* list : {&_updaters, &_lateUpdaters, &_fixedUpdaters})
    if (list->capacity() < _components.capacity()) list->reserve(_components.capacity());
  _unstarted.push_back(&component);
  _startsPending = true;
  if (IsConstructing()) {
    _pendingAwake.push_back(&component);
  } else if (component.GetSceneObject().IsActiveInHierarchy()) {
    Activate(component);
  }
}

void Scene::Activate(Component& c) {
  // Whatever lets a component start comes through here (or RegisterComponent).
  _startsPending = true;
  if (c.IsDestroyRequested() || !c.GetSceneObject().IsActiveInHierarchy()) return;
  if (!c._awoken) {
    if (IsConstructing()) {
      // AwakePending will run it (listing it twice is harmless: activation is idempotent).
      _pendingAwake.push_back(&c);
      return;
    }
    c._awoken = true;
    c.Awake();
  }
  if (c._enabled && !c._live && c.GetSceneObject().IsActiveInHierarchy()) {
    c._live = true;
    c.OnEnable();
  }
}

void Scene::Deactivate(Component& c) {
  if (!c._live) return;
  c._live = false;
  c.OnDisable();
}

void Scene::AwakePending() {
  // Creation steps may create more components; those run at once (or join the list).
  std::vector<Component*> pending;
  pending.swap(_pendingAwake);
  for (Component* c : pending)
    if (c) Activate(*c);
}

void Scene::Start() {
  if (_started) return;
  _started = true;
  if (_constructionDepth == 0) AwakePending();
}

void Scene::RunStarts() {
  // A component can become ready to start only by being registered or activated:
  // without either since the last pass began, that pass left nothing to start.
  if (!_startsPending) return;
  _startsPending = false;
  // Only the components not started yet are looked at, in creation order; those
  // created by a Start wait for the next pass, as they always have.
  const std::size_t count = _unstarted.size();
  bool anyStarted = false;
  _runningStarts = true;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = _unstarted[i];
    if (c && c->_awoken && !c->_started && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) {
      c->_started = true;
      anyStarted = true;
      AddToSteps(*c);
      c->Start();
    }
  }
  _runningStarts = false;
  if (anyStarted) std::erase_if(_unstarted, [](const Component* c) { return c == nullptr || c->_started; });
}

void Scene::AddToSteps(Component& c) {
  // In creation order, as _components: nearly always at the end. The lists hold no
  // freed entries here (starts run outside the destructions).
  const auto earlier = [](const Component* a, const Component* b) { return a->_order < b->_order; };
  for (std::vector<Component*>* list : {&_updaters, &_lateUpdaters, &_fixedUpdaters})
    list->insert(std::upper_bound(list->begin(), list->end(), &c, earlier), &c);
}

void Scene::FixedStep() {
  _time.inFixedStep = true;
  const std::size_t count = _fixedUpdaters.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = _fixedUpdaters[i];
    if (c && c->IsActiveAndEnabled()) {
      if (_physicsStepObserver) _physicsStepObserver(*c);
      c->FixedUpdate();
      dropped = dropped || c->_noFixedUpdate;
    }
  }
  if (dropped) std::erase_if(_fixedUpdaters, [](const Component* c) { return c && c->_noFixedUpdate; });
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterPhysicsCallbacks(_time.settings.fixedDeltaTime);
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AdvancePhysics(_time.settings.fixedDeltaTime);
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->DeliverPhysicsEvents();
  _time.inFixedStep = false;
}

void Scene::Step(float realDeltaSeconds) {
  if (!_started) Start();
  const std::chrono::steady_clock::time_point frameBegin = std::chrono::steady_clock::now();

  // 1. Time.
  ++_time.frameCount;
  const float unscaled = std::clamp(realDeltaSeconds, 0.0f, _time.settings.maximumDeltaTime);
  _time.unscaledDeltaTime = unscaled;
  _time.unscaledTime += unscaled;
  _time.deltaTime = unscaled * _time.settings.timeScale;
  _time.time += _time.deltaTime;
  _accumulator += _time.deltaTime;

  // 2. Input.
  _input.BeginFrame();
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->ClaimInput();
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterInput();

  // 3. Before-first-frame steps.
  RunStarts();

  // 4. Physics steps. The small tolerance keeps frames of exactly one step from
  // losing it to rounding.
  const double fixed = _time.settings.fixedDeltaTime;
  if (fixed > 0.0) {
    FrameTimings::Scope physics(_frameTimings, FrameSection::Physics);
    while (_accumulator + 1e-7 >= fixed) {
      _accumulator -= fixed;
      _time.fixedTime += fixed;
      FixedStep();
    }
  }

  // 5. Before-first-frame steps of components created in the physics steps.
  RunStarts();

  // 6. Per-frame steps.
  const std::size_t count = _updaters.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = _updaters[i];
    if (c && c->IsActiveAndEnabled()) {
      c->Update();
      dropped = dropped || c->_noUpdate;
    }
  }
  if (dropped) std::erase_if(_updaters, [](const Component* c) { return c && c->_noUpdate; });

  // 7. Frame routines.
  _routines.ResumeReady();

  // 8. Frame-clock tweens and delayed calls.
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->FrameClock();

  // 9. After-update steps.
  const std::size_t lateCount = _lateUpdaters.size();
  bool lateDropped = false;
  for (std::size_t i = 0; i < lateCount; ++i) {
    Component* c = _lateUpdaters[i];
    if (c && c->IsActiveAndEnabled()) {
      c->LateUpdate();
      lateDropped = lateDropped || c->_noLateUpdate;
    }
  }
  if (lateDropped) std::erase_if(_lateUpdaters, [](const Component* c) { return c && c->_noLateUpdate; });

  // 10. Render: cameras, then the overlay.
  {
    FrameTimings::Scope render(_frameTimings, FrameSection::Render);
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Render();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->RenderOverlay();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Present();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterPresent();
  }

  // 11. Deferred destructions.
  FlushDestroyed();
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndOfFrame();
  _frameTimings.Add(FrameSection::Frame,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - frameBegin).count());
  _frameTimings.EndFrame();
}

void Scene::StepFrames(int frames, float deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void Scene::Destroy(SceneObject& object) {
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  _pendingDestroy.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _pendingDestroy.emplace_back(&component);
}

void Scene::FlushDestroyed() {
  while (!_pendingDestroy.empty()) {
    // Destruction steps may ask for more destructions; those form the next batch.
    std::vector<Ref<Object>> batch;
    batch.swap(_pendingDestroy);
    for (auto& ref : batch) {
      Object* o = ref.Get();
      if (!o) continue;
      if (auto* object = dynamic_cast<SceneObject*>(o)) {
        DestroyNow(*object);
      } else if (auto* component = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*component);
      }
    }
  }
  Compact();
}

static void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.GetTransform().GetChildren()) CollectSubtree(child->GetSceneObject(), out);
}

template <class Freed>
void Scene::ForgetFreed(const Freed& freed) {
  for (std::vector<Component*>* list :
       {&_components, &_updaters, &_lateUpdaters, &_fixedUpdaters, &_pendingAwake, &_unstarted})
    for (Component*& c : *list)
      if (c && freed(c)) c = nullptr;
}

void Scene::DestroyNow(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) {
    o->_destroyRequested = true;
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      c._destroyRequested = true;
      Deactivate(c);
      _routines.StopAll(&c);
      if (c._awoken) c.OnDestroy();
    }
  }
  object.GetTransform().DetachFromParent();

  std::unordered_set<const void*> freed;
  for (SceneObject* o : subtree) {
    freed.insert(o);
    for (const auto& c : o->_components) freed.insert(c.get());
  }
  ForgetFreed([&freed](const Component* c) { return freed.count(c) > 0; });
  std::erase_if(_objects, [&](const std::unique_ptr<SceneObject>& o) { return freed.count(o.get()) > 0; });
  _hasFreed = true;
}

void Scene::DestroyComponentNow(Component& component) {
  Deactivate(component);
  _routines.StopAll(&component);
  if (component._awoken) component.OnDestroy();
  ForgetFreed([&component](const Component* c) { return c == &component; });
  auto& list = component.GetSceneObject()._components;
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  _hasFreed = true;
}

void Scene::Compact() {
  if (!_hasFreed) return;
  std::erase(_components, nullptr);
  std::erase(_updaters, nullptr);
  std::erase(_lateUpdaters, nullptr);
  std::erase(_fixedUpdaters, nullptr);
  std::erase(_pendingAwake, nullptr);
  if (!_runningStarts) std::erase(_unstarted, nullptr);
  _hasFreed = false;
}

void Scene::Quit() {
  if (_quitting) return;
  _quitting = true;
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = _components[i]; c && c->_awoken) c->OnApplicationQuit();
}

}  // namespace engine
