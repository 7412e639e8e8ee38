#pragma once

// Engine-internal (pulls in Bullet headers).

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

class CollisionRules;

// Bullet's dispatcher asking the collision rules, every step, whether a pair of objects may
// touch (layers, ignored pairs, kinematic and static rules), so changes made between
// steps take effect at once.
class PhysicsDispatcher : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* configuration, const CollisionRules& rules)
      : btCollisionDispatcher(configuration), _rules(rules) {}

  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

 private:
  const CollisionRules& _rules;
};

}  // namespace engine
