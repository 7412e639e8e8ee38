#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(vec3 scale, Log& log) {
  const vec3 half = glm::abs(size * scale) * 0.5f;
  if (!IsFinite(half)) {
    log.Warning("BoxCollider on " + GetName() + " has an invalid size; it takes no part in physics");
    return nullptr;
  }
  // Bullet rounds a box's edges by its margin; keep the margin small against thin boxes.
  const vec3 clamped = glm::max(half, vec3(1e-4f));
  auto shape = std::make_unique<btBoxShape>(ToBullet(clamped));
  shape->setMargin(std::min(0.04f, 0.2f * std::min({clamped.x, clamped.y, clamped.z})));
  return shape;
}

}  // namespace engine
