#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneSystem.h"

// The per-scene storage behind Singleton<T>: for each manager type, the registered
// manager and whether the application has begun to quit. Living in the scene (not in
// statics) lets two scenes side by side each find their own managers.
class SingletonRegistry : public engine::SceneSystem {
 public:
  // What Singleton<T> keeps for one type T.
  struct Slot {
    // The registered manager; reads empty once it has been destroyed.
    engine::Ref<engine::Component> instance;
    // Set once the application has begun to quit.
    bool isQuitting = false;
  };

  explicit SingletonRegistry(engine::Scene& scene) : engine::SceneSystem(scene) {}

  // The slot of one manager type, made empty on first use.
  Slot& SlotFor(std::type_index type) { return _slots[type]; }

 private:
  // Node-based: a slot's address stays put while others are added.
  std::unordered_map<std::type_index, Slot> _slots;
};
