#pragma once

#include "engine/scene/SceneObject.h"

// The object's component of kind T, adding a new one when it has none.
template <class T>
T& AddComponentIfNeeded(engine::SceneObject& object) {
  if (T* existing = object.GetComponent<T>()) return *existing;
  return object.AddComponent<T>();
}
