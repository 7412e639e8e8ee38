/*
 * Builds a Bullet capsule from the collider's radius, height and axis under the object's scale, or
 * warns and returns null when a size isn't finite.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(vec3 scale, Log& log) {
  const int axis = std::clamp(direction, 0, 2);
  const vec3 s = glm::abs(scale);
  const float along = s[axis];
  // The caps must stay round, so the larger of the two cross-axis scales sets the radius.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // With the radius term first, std::max passes a NaN radius on to the check below.
  const float r = std::max(std::abs(radius) * across, 1e-4f);
  const float length = std::abs(height) * along;
  if (!IsFinite(r) || !IsFinite(length)) {
    log.Warning("CapsuleCollider on " + GetName() + " has an invalid size; it takes no part in physics");
    return nullptr;
  }
  // Bullet's height is the straight part between the two caps.
  const float straight = std::max(length - 2.0f * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
