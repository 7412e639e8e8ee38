/*
 * Edits positions, searches subtrees by tag and measures distances for scene transforms. Both tag
 * searches end in one recursive walk, which appends to a single vector; the object version only
 * converts its result. The distance overloads compare world positions, so objects under different
 * parents can be measured directly.
 */
#include "game/foundation/TransformExtension.h"

#include <glm/geometric.hpp>

namespace {

void CollectByTag(engine::Transform& transform, std::string_view tag, bool includeInactive,
                  std::vector<engine::Transform*>& out) {
  engine::SceneObject& object = transform.GetSceneObject();
  // An inactive object makes its whole subtree inactive, so the search stops there.
  if (!includeInactive && !object.IsActiveInHierarchy()) return;
  // Tested before the children, so a parent comes ahead of its descendants. A match does not end
  // the descent: a tagged object inside another tagged one is listed too.
  if (object.CompareTag(tag)) out.push_back(&transform);
  for (engine::Transform* child : transform.GetChildren()) CollectByTag(*child, tag, includeInactive, out);
}

}  // namespace

void TransformExtension::SetLocalY(engine::Transform& transform, float value) {
  engine::vec3 position = transform.GetLocalPosition();
  position.y = value;
  transform.SetLocalPosition(position);
}

void TransformExtension::SetY(engine::Transform& transform, float value) {
  // Read and written in world space, because under a rotated or scaled parent the local y is not
  // the world y.
  engine::vec3 position = transform.GetPosition();
  position.y = value;
  transform.SetPosition(position);
}

std::vector<engine::Transform*> TransformExtension::GetChildrenByTag(engine::Transform& transform, std::string_view tag,
                                                                     bool includeInactive) {
  std::vector<engine::Transform*> out;
  CollectByTag(transform, tag, includeInactive, out);
  return out;
}

std::vector<engine::SceneObject*> TransformExtension::GetChildrenByTag(engine::SceneObject& object,
                                                                       std::string_view tag, bool includeInactive) {
  std::vector<engine::SceneObject*> out;
  for (engine::Transform* t : GetChildrenByTag(object.GetTransform(), tag, includeInactive))
    out.push_back(&t->GetSceneObject());
  return out;
}

std::vector<engine::Transform*> TransformExtension::GetChildren(const engine::Transform& transform) {
  // Returned by value, so reparenting a child while looping over the result does not disturb the
  // loop.
  return transform.GetChildren();
}

float TransformExtension::Distance(const engine::SceneObject& a, const engine::SceneObject& b) {
  return Distance(a.GetTransform(), b.GetTransform());
}

float TransformExtension::Distance(const engine::Transform& a, const engine::Transform& b) {
  return glm::distance(a.GetPosition(), b.GetPosition());
}

float TransformExtension::Distance(const engine::Transform& a, engine::vec3 point) {
  return glm::distance(a.GetPosition(), point);
}

void TransformExtension::SetActive(engine::Transform& transform, bool isActive) {
  transform.GetSceneObject().SetActive(isActive);
}
