/*
 * Narrow-phase gate: a pair missing either object is refused before the rules are asked.
 */
#include "engine/physics/detail/PhysicsDispatcher.h"

#include "engine/physics/CollisionRules.h"

namespace engine {

bool PhysicsDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  return body0 && body1 && _rules.ObjectsCollide(*body0, *body1);
}

}  // namespace engine
