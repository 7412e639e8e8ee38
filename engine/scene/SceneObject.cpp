/*
 * Keeps a node's components and its effective activation, which holds while its own flag and its
 * parent's effective state are both true. A flip runs the component callbacks here first, then
 * passes down to the children.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._owner = this;
  _components.push_back(std::move(component));
  // Registration may run Awake at once, so the owner and the list entry are set before it.
  _scene.RegisterComponent(c);
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateHierarchyActivation();
}

void SceneObject::UpdateHierarchyActivation() {
  const Transform* parent = _transform.GetParent();
  const bool parentActive = parent ? parent->GetSceneObject()._activeInHierarchy : true;
  const bool now = _activeSelf && parentActive;
  // Children depend on this flag alone, so an unchanged value ends the walk: switching off a child
  // of an inactive parent runs no callbacks.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (now) {
      _scene.Activate(c);
    } else {
      _scene.Deactivate(c);
      _scene.GetRoutines().StopAll(&c);
    }
  }
  const auto& children = _transform.GetChildren();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->GetSceneObject().UpdateHierarchyActivation();
}

}  // namespace engine
