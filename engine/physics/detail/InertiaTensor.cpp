/*
 * Sums inertia child by child about the compound's origin, keeping just the diagonal. Child poses
 * must therefore already be relative to the centre of mass.
 */
#include "engine/physics/detail/InertiaTensor.h"

#include "engine/physics/detail/BulletConvert.h"

namespace engine {

// Two balls of radius 0.5 at x = ±1 with mass 2 get a share of 1 each: own inertia 0.4 · 0.25 =
// 0.1, offset term (0, 1, 1), so the total is (0.2, 2.2, 2.2).
vec3 ComputeInertiaTensor(const btCompoundShape& compound, float mass) {
  const int count = compound.getNumChildShapes();
  if (count == 0) return vec3(0.1f * mass);
  const float share = mass / static_cast<float>(count);
  vec3 inertia(0.0f);
  for (int i = 0; i < count; ++i) {
    const btCollisionShape* shape = compound.getChildShape(i);
    const btTransform& pose = compound.getChildTransform(i);
    btVector3 local(0.0f, 0.0f, 0.0f);
    if (shape->isConvex()) {
      shape->calculateLocalInertia(share, local);
    } else {
      btVector3 min, max;
      shape->getAabb(btTransform::getIdentity(), min, max);
      const btVector3 half = (max - min) * 0.5f;
      local = btVector3(half.y() * half.y() + half.z() * half.z(), half.x() * half.x() + half.z() * half.z(),
                        half.x() * half.x() + half.y() * half.y()) *
              (share / 3.0f);
    }
    const btMatrix3x3& r = pose.getBasis();
    const vec3 d = FromBullet(pose.getOrigin());
    for (int axis = 0; axis < 3; ++axis) {
      float turned = 0.0f;
      // Diagonal of R · I · Rᵀ; the products of inertia a tilted child would add are dropped.
      for (int j = 0; j < 3; ++j) turned += r[axis][j] * r[axis][j] * local[j];
      inertia[axis] += turned + share * (glm::dot(d, d) - d[axis] * d[axis]);
    }
  }
  return inertia;
}

}  // namespace engine
