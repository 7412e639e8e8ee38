/*
 * Passes a component's queries and routine calls on to its owning object and that object's scene,
 * so `_owner` must be set before they are used.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::GetTransform() const {
  return _owner->GetTransform();
}

Scene& Component::GetScene() const {
  return _owner->GetScene();
}

const std::string& Component::GetName() const {
  return _owner->GetName();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before Awake, or on an inactive object, only the flag changes and the scene is not told.
  if (!_awoken || !_owner->IsActiveInHierarchy()) return;
  if (enabled) {
    GetScene().Activate(*this);
  } else {
    GetScene().Deactivate(*this);
  }
}

RoutineFramePool* Component::GetRoutineFramePool() const {
  return _owner->GetScene().GetRoutines().GetFramePool();
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!_owner->IsActiveInHierarchy() || IsDestroyRequested()) {
    GetScene().GetLog().Warning("A routine cannot start on inactive object " + _owner->GetName());
    return 0;
  }
  // The component is passed as owner, which StopAllRoutines uses to find its routines.
  return GetScene().GetRoutines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  GetScene().GetRoutines().Stop(id);
}

void Component::StopAllRoutines() {
  GetScene().GetRoutines().StopAll(this);
}

}  // namespace engine
