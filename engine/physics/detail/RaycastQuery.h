#pragma once

// Engine-internal (pulls in Bullet headers).

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Collects the hits of one Bullet ray test into the caller's buffer: one hit per
// collider (its nearest), the nearest `capacity` of them, sorted nearest first,
// filtered by layer mask and the trigger setting. Allocates nothing.
class RaycastQuery : public btCollisionWorld::RayResultCallback {
 public:
  RaycastQuery(vec3 origin, vec3 direction, float maxDistance, RaycastHit* results, int capacity,
               std::uint32_t layerMask, bool hitTriggers);

  // Number of hits written.
  int Count() const { return _count; }

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

 private:
  bool Accepts(const Collider& collider) const;
  void Insert(const RaycastHit& hit);

  vec3 _origin;
  vec3 _direction;
  float _maxDistance;
  RaycastHit* _results;
  int _capacity;
  int _count = 0;
  std::uint32_t _layerMask;
  bool _hitTriggers;
};

}  // namespace engine
