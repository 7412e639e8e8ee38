#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, activation, a transform and components.
// Created and owned by the Scene; it owns its transform and components.
class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& GetScene() const { return _scene; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& GetTag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  // Layer number 0..31; a layer's mask is 1 << layer.
  int GetLayer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  // Activation runs OnEnable / OnDisable of the subtree's components (and Awake of
  // those that never had it); deactivation ends their routines.
  void SetActive(bool active);

  // Adds a component; outside a construction scope its Awake runs at once when the
  // object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }

  // First component of type T (or derived from it) on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (!c->IsDestroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // First T on this object or its descendants (depth first); inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.GetChildren())
      if (auto* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Every T on this object and its descendants in hierarchy order (this object's
  // components first, then each child's subtree in sibling order); objects that are
  // inactive in the hierarchy, and their subtrees, only when asked.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponentsInChildren(out, includeInactive);
    return out;
  }
  // First T on this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->GetParent())
      if (auto* c = t->GetSceneObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& GetComponentList() const { return _components; }

 private:
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (const auto& c : _components)
      if (!c->IsDestroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : _transform.GetChildren())
      child->GetSceneObject().CollectComponentsInChildren(out, includeInactive);
  }
  // Recomputes the hierarchy activation of this subtree (after SetActive or
  // re-parenting) and runs the callbacks of the components whose state flipped.
  void UpdateHierarchyActivation();

  Scene& _scene;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return _owner->GetComponent<T>();
}
// Inline: the frame loop asks it of every component it visits.
inline bool Component::IsActiveAndEnabled() const {
  return _enabled && _owner && _owner->IsActiveInHierarchy();
}
}  // namespace engine
