#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

// Small operations on scene transforms used across the game.
class TransformExtension {
 public:
  // Sets the local position's y, keeping x and z.
  static void SetLocalY(engine::Transform& transform, float value);
  // Sets the world position's y, keeping x and z.
  static void SetY(engine::Transform& transform, float value);
  // The transforms of the subtree (the transform itself included), in hierarchy
  // order, whose object carries `tag`; inactive objects only when asked.
  static std::vector<engine::Transform*> GetChildrenByTag(engine::Transform& transform, std::string_view tag,
                                                          bool includeInactive);
  // As above, from an object, returning the objects.
  static std::vector<engine::SceneObject*> GetChildrenByTag(engine::SceneObject& object, std::string_view tag,
                                                            bool includeInactive);
  // The direct children, in sibling order.
  static std::vector<engine::Transform*> GetChildren(const engine::Transform& transform);
  // Distance between world positions, world units.
  static float Distance(const engine::SceneObject& a, const engine::SceneObject& b);
  static float Distance(const engine::Transform& a, const engine::Transform& b);
  static float Distance(const engine::Transform& a, engine::vec3 point);
  // Activates or deactivates the transform's object.
  static void SetActive(engine::Transform& transform, bool isActive);
};
