/*
 * Builds the Bullet sphere for a collider, folding the object's scale into the radius and
 * declining when the result is not a finite number.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(vec3 scale, Log& log) {
  const vec3 s = glm::abs(scale);
  // Radius 0.5 under scale (1, -3, 2) gives 0.5 · 3 = 1.5.
  const float r = std::abs(radius) * std::max({s.x, s.y, s.z});
  if (!IsFinite(r)) {
    log.Warning("SphereCollider on " + GetName() + " has an invalid radius; it takes no part in physics");
    return nullptr;
  }
  return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

}  // namespace engine
