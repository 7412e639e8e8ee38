#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/foundation/SingletonRegistry.h"
#include "game/foundation/TypeName.h"

// Base of a manager component of which a scene holds exactly one (GameManager,
// LevelManager, ...): `class GameManager : public Singleton<GameManager>`.
//
// Any component reaches the manager with `GameManager::Instance(GetScene())`. The
// lookup takes the scene because the stored reference and the quit flag belong to
// the scene (kept in its SingletonRegistry), not to process-wide statics: two scenes
// side by side each find their own manager. It never creates a manager.
//
// Registration: the creation step (Awake) registers the first manager of its type;
// a manager that replaces Awake without calling Singleton<T>::Awake() is found by the
// first Instance read instead. The stored reference reads empty once its manager is
// destroyed, so the next read searches the scene again.
template <class T>
class Singleton : public engine::Component {
 public:
  // The scene's manager of type T, or nullptr when it has none. Returns the stored
  // manager when it is still alive; otherwise searches the scene for the first active
  // T, stores it, and warns when more than one active T exists.
  static T* Instance(engine::Scene& scene) {
    SingletonRegistry::Slot& slot = SlotOf(scene);
    if (engine::Component* stored = slot.instance.Get()) return static_cast<T*>(stored);
    T* found = scene.FindFirst<T>();
    slot.instance.Reset(found);
    if (scene.Count<T>() > 1)
      scene.GetLog().Warning("There is more than one manager of this type in this scene : " + TypeName(typeid(T)));
    return found;
  }

  // Activates or deactivates the scene object of the scene's manager; does nothing
  // when the scene has none.
  static void SetActive(engine::Scene& scene, bool isActive) {
    if (T* instance = Instance(scene)) instance->GetSceneObject().SetActive(isActive);
  }

  // True once the application has begun to quit (set by the quit step).
  static bool IsQuitting(engine::Scene& scene) { return SlotOf(scene).isQuitting; }

  // Quit step: remembers that the application is quitting.
  void OnApplicationQuit() override { SlotOf(GetScene()).isQuitting = true; }

 protected:
  // Creation step: registers this manager unless a live one is registered already.
  // A second manager of the same type is neither registered nor destroyed.
  void Awake() override {
    SingletonRegistry::Slot& slot = SlotOf(GetScene());
    if (!slot.instance) slot.instance.Reset(static_cast<T*>(this));
  }

  // Clean-up of a manager that needs its own, run from the destruction step.
  virtual void OnDestroySpecific() {}

  // Destruction step: runs OnDestroySpecific. The stored reference is left alone; it
  // reads empty once the manager is freed.
  void OnDestroy() final { OnDestroySpecific(); }

 private:
  static SingletonRegistry::Slot& SlotOf(engine::Scene& scene) {
    return scene.GetSystem<SingletonRegistry>().SlotFor(typeid(T));
  }
};
