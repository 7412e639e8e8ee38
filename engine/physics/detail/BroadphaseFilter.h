#pragma once

// Engine-internal (pulls in Bullet headers).

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class CollisionRules;

// Keeps pairs that can never touch (two static colliders, two parts of one body) out
// of Bullet's pair cache.
class BroadphaseFilter : public btOverlapFilterCallback {
 public:
  explicit BroadphaseFilter(const CollisionRules& rules) : _rules(rules) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const CollisionRules& _rules;
};

}  // namespace engine
