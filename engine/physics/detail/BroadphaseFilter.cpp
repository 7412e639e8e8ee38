/*
 * Judges candidate pairs when their broadphase boxes start to overlap: each proxy is turned back
 * into its collision object, and a proxy without one rejects the pair.
 */
#include "engine/physics/detail/BroadphaseFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/CollisionRules.h"

namespace engine {

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  return a && b && _rules.ObjectsMayPair(*a, *b);
}

}  // namespace engine
