#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Collider;
struct Collision;

// Base of everything attached to a scene object. The scene calls the virtual
// steps below in the frame loop's order; each is empty here, so a component
// overrides only what it needs.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& GetSceneObject() const { return *_owner; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  const std::string& GetName() const;

  // A disabled component gets no per-frame, after-update or physics-step calls;
  // its routines keep running.
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;  // inline, in SceneObject.h

  template <class T>
  T* GetComponent() const;

  // Starts a frame routine owned by this component; it runs at once up to its first
  // wait. Refused (returns 0) while the object is inactive.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Where this component's member routines keep their frames: its scene's pool.
  RoutineFramePool* GetRoutineFramePool() const;

  // Creation step: runs once, when the component first exists on an active object
  // (after the scene or template it belongs to is fully built).
  virtual void Awake() {}
  // Runs after Awake and whenever the component becomes active and enabled.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Before-first-frame step: once, before the first per-frame or physics-step call.
  virtual void Start() {}
  // Per-frame step. The empty steps here tell the scene that the component has none:
  // after their first call the frame loop stops visiting it for that step (so an
  // override must not call them).
  virtual void Update() { _noUpdate = true; }
  // After every component's per-frame step, frame routines and tweens.
  virtual void LateUpdate() { _noLateUpdate = true; }
  // Physics step, once per fixed step before the world advances.
  virtual void FixedUpdate() { _noFixedUpdate = true; }
  // A contact of this component's rigid body began (delivered after the step).
  virtual void OnCollisionEnter(const Collision&) {}
  // A collider entered a trigger collider of this object (delivered after the step).
  virtual void OnTriggerEnter(Collider&) {}
  // Destruction step: runs before the component is freed, if Awake ran.
  virtual void OnDestroy() {}
  // The application is quitting.
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable ran and OnDisable has not since
  // Set by the empty steps above: the component has no such step of its own.
  bool _noUpdate = false;
  bool _noLateUpdate = false;
  bool _noFixedUpdate = false;
  // Place in the scene's creation order.
  std::uint32_t _order = 0;
};

}  // namespace engine

// SceneObject.h completes Component::GetComponent.
#include "engine/scene/SceneObject.h"
