/*
 * Places a node relative to its parent and derives world values from the local ones, which are the
 * stored truth. World matrix and rotation are computed on first request, up through the parents,
 * and kept until a change here or above drops them. World setters convert into the parent's space
 * and store local values. Setters end in MarkChanged, which also takes a scene-wide stamp for
 * HasChanged.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Transform::MarkChanged() {
  _changedAt = _owner.GetScene().NextChangeStamp();
  DropWorldValues();
}

void Transform::DropWorldValues() {
  // A kept value here implies the same value is kept in every ancestor, because computing it asks
  // the parent first. With neither kept, nothing below can be stale and the walk stops.
  if (!_matrixKept && !_rotationKept) return;
  _matrixKept = false;
  _rotationKept = false;
  for (Transform* child : _children) child->DropWorldValues();
}

// Changes are not pushed to descendants; the walk up finds them. Cleared at stamp 5, this reads
// true again once an ancestor takes stamp 6.
bool Transform::HasChanged() const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t->_changedAt > _clearedAt) return true;
  return false;
}

void Transform::ClearChanged() {
  _clearedAt = _owner.GetScene().CurrentChangeStamp();
}

void Transform::SetLocalPosition(vec3 position) {
  _localPosition = position;
  MarkChanged();
}

void Transform::SetLocalRotation(quat rotation) {
  _localRotation = glm::normalize(rotation);
  MarkChanged();
}

void Transform::SetLocalScale(vec3 scale) {
  _localScale = scale;
  MarkChanged();
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
  if (!_matrixKept) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                            glm::scale(glm::mat4(1.0f), _localScale);
    _localToWorld = _parent ? _parent->GetLocalToWorldMatrix() * local : local;
    _matrixKept = true;
  }
  return _localToWorld;
}

glm::mat4 Transform::GetWorldToLocalMatrix() const {
  return glm::inverse(GetLocalToWorldMatrix());
}

vec3 Transform::GetPosition() const {
  // Uses only the parent's matrix, since own rotation and scale do not move the origin.
  return _parent ? vec3(_parent->GetLocalToWorldMatrix() * vec4(_localPosition, 1.0f)) : _localPosition;
}

void Transform::SetPosition(vec3 position) {
  _localPosition = _parent ? vec3(_parent->GetWorldToLocalMatrix() * vec4(position, 1.0f)) : position;
  MarkChanged();
}

quat Transform::GetRotation() const {
  if (!_rotationKept) {
    _worldRotation = _parent ? glm::normalize(_parent->GetRotation() * _localRotation) : _localRotation;
    _rotationKept = true;
  }
  return _worldRotation;
}

void Transform::SetRotation(quat rotation) {
  rotation = glm::normalize(rotation);
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->GetRotation()) * rotation) : rotation;
  MarkChanged();
}

void Transform::SetPositionAndRotation(vec3 position, quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// Multiplies per axis and ignores rotations: local (1, 3, 1) under a parent of 2 gives (2, 6, 2).
vec3 Transform::GetLossyScale() const {
  return _parent ? _parent->GetLossyScale() * _localScale : _localScale;
}

void Transform::LookAt(vec3 worldPoint, vec3 worldUp) {
  const vec3 direction = worldPoint - GetPosition();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::Rotate(vec3 eulerDegrees) {
  SetLocalRotation(_localRotation * Math::Euler(eulerDegrees));
}

void Transform::Translate(vec3 offset) {
  // The offset runs along the transform's own axes but is measured in world units: scale is not
  // applied.
  SetPosition(GetPosition() + GetRotation() * offset);
}

vec3 Transform::TransformPoint(vec3 localPoint) const {
  return vec3(GetLocalToWorldMatrix() * vec4(localPoint, 1.0f));
}

vec3 Transform::InverseTransformPoint(vec3 worldPoint) const {
  return vec3(GetWorldToLocalMatrix() * vec4(worldPoint, 1.0f));
}

// Rotation only, so length is preserved, unlike TransformPoint, which also applies scale and
// position.
vec3 Transform::TransformDirection(vec3 localDirection) const {
  return GetRotation() * localDirection;
}

vec3 Transform::InverseTransformDirection(vec3 worldDirection) const {
  return glm::inverse(GetRotation()) * worldDirection;
}

Transform& Transform::GetRoot() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

// Neither takes a change stamp nor updates activation; SetParent does both afterwards.
void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  DropWorldValues();
}

// A transform counts as its own child, which also lets SetParent refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // A transform cannot become a child of its own subtree.
  if (parent && parent->IsChildOf(*this)) return;
  // Read before detaching, while the old parent still defines them.
  const vec3 position = GetPosition();
  const quat rotation = GetRotation();
  const vec3 scale = GetLossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    const vec3 parentScale = parent ? parent->GetLossyScale() : vec3(1.0f);
    // World scale 6 under a parent of 2 becomes local 3; an axis where the parent is 0 keeps the
    // world value to avoid dividing by zero.
    _localScale = vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
  }
  MarkChanged();
  // Last, so activation callbacks see the final parent and placement.
  _owner.UpdateHierarchyActivation();
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The range is that of the list without this transform: with four siblings, index 9 becomes 3,
  // the last place, and negatives become 0.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : _children) {
    // Depth first: a child's whole subtree is searched before its next sibling. This transform
    // itself is not tested, and inactive objects are found too.
    if (child->_owner.GetName() == name) return child;
    if (Transform* found = child->Find(name)) return found;
  }
  return nullptr;
}

}  // namespace engine
