#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class SceneObject;

// Pose of a scene object: local position, rotation and scale relative to its
// parent, with ordered children. World values are computed from the chain of parents;
// the world matrix and rotation are kept until this transform or an ancestor changes.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return _owner; }

  vec3 GetLocalPosition() const { return _localPosition; }
  void SetLocalPosition(vec3 position);
  quat GetLocalRotation() const { return _localRotation; }
  void SetLocalRotation(quat rotation);
  vec3 GetLocalScale() const { return _localScale; }
  void SetLocalScale(vec3 scale);
  vec3 GetLocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
  void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(Math::Euler(degrees)); }

  // World position, rotation and (approximate, for rotated parents) scale.
  vec3 GetPosition() const;
  void SetPosition(vec3 position);
  quat GetRotation() const;
  void SetRotation(quat rotation);
  vec3 GetEulerAngles() const { return Math::EulerAngles(GetRotation()); }
  void SetEulerAngles(vec3 degrees) { SetRotation(Math::Euler(degrees)); }
  void SetPositionAndRotation(vec3 position, quat rotation);
  vec3 GetLossyScale() const;

  // World directions of local +x, +y, +z.
  vec3 Right() const { return GetRotation() * Math::Right; }
  vec3 Up() const { return GetRotation() * Math::Up; }
  vec3 Forward() const { return GetRotation() * Math::Forward; }
  void SetForward(vec3 forward) { SetRotation(Math::LookRotation(forward, Math::Up)); }
  // Turns local +z toward a world point, with local +y toward `worldUp`.
  void LookAt(vec3 worldPoint, vec3 worldUp = Math::Up);
  void Rotate(vec3 eulerDegrees);
  void Translate(vec3 offset);

  glm::mat4 GetLocalToWorldMatrix() const;
  glm::mat4 GetWorldToLocalMatrix() const;
  vec3 TransformPoint(vec3 localPoint) const;
  vec3 InverseTransformPoint(vec3 worldPoint) const;
  vec3 TransformDirection(vec3 localDirection) const;
  vec3 InverseTransformDirection(vec3 worldDirection) const;

  Transform* GetParent() const { return _parent; }
  Transform& GetRoot();
  // Re-parents under `parent` (nullptr: the scene root) as its last child. With
  // worldPositionStays the world pose is kept, else the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  Transform& GetChild(int index) const { return *_children[index]; }
  const std::vector<Transform*>& GetChildren() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;
  // First descendant (depth first, in sibling order) with that name, or nullptr.
  Transform* Find(std::string_view name) const;

  // True when this transform or an ancestor has changed since ClearChanged (or since
  // it was made); the physics clears it after it has moved a body to match.
  bool HasChanged() const;
  void ClearChanged();

 private:
  friend class SceneObject;
  friend class Scene;
  // A change of this transform's own pose or parent: stamped, so HasChanged of the
  // subtree sees it without a visit of every descendant.
  void MarkChanged();
  // Drops the kept world values of this transform and its descendants. A transform
  // whose values are both dropped already has none kept below it either (working one
  // out works out its ancestors' first), so the walk stops there.
  void DropWorldValues();
  void DetachFromParent();

  SceneObject& _owner;
  vec3 _localPosition{0.0f};
  quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  // Scene-wide stamps (see Scene::NextChangeStamp): of the last MarkChanged and of
  // the last ClearChanged.
  std::uint64_t _changedAt = 1;
  std::uint64_t _clearedAt = 0;
  mutable glm::mat4 _localToWorld{1.0f};
  mutable quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool _matrixKept = false;
  mutable bool _rotationKept = false;
};

}  // namespace engine
