/*
 * Filters and ranks the hits of a ray while Bullet walks the world. Objects pass a coarse layer
 * check first, then each reported hit is traced to its collider, checked again and inserted into
 * the sorted buffer. The closest-hit fraction is kept at 1 until the buffer fills, so farther
 * objects are still tested; after that it shrinks to the last kept hit.
 */
#include "engine/physics/detail/RaycastQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/scene/SceneObject.h"

namespace engine {

RaycastQuery::RaycastQuery(vec3 origin, vec3 direction, float maxDistance, RaycastHit* results, int capacity,
                           std::uint32_t layerMask, bool hitTriggers)
    : _origin(origin),
      _direction(direction),
      _maxDistance(maxDistance),
      _results(results),
      _capacity(capacity),
      _layerMask(layerMask),
      _hitTriggers(hitTriggers) {
  // GJK gives exact distances on spheres and capsules (the default sub-simplex cast is
  // off by up to the shape margin).
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RaycastQuery::Accepts(const Collider& collider) const {
  if (collider._builtTrigger && !_hitTriggers) return false;
  return (collider.LayerBit() & _layerMask) != 0;
}

bool RaycastQuery::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!object || !object->getUserPointer()) return false;
  if (object->getUserIndex() == kColliderObject)
    return Accepts(*static_cast<const Collider*>(object->getUserPointer()));
  // A body can carry colliders on several layers, so one match lets it through; addSingleResult
  // then tests the collider actually hit.
  if (object->getUserIndex() == kBodyObject) {
    return (static_cast<const RigidBody*>(object->getUserPointer())->SolidLayerBits() & _layerMask) != 0;
  }
  return false;
}

btScalar RaycastQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btCollisionObject& object = *result.m_collisionObject;
  // The fraction runs over the whole ray, so this is a true distance only for a direction of
  // length 1.
  const float distance = result.m_hitFraction * _maxDistance;
  const vec3 point = _origin + _direction * distance;
  const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  // The hit in the object's own frame lets the collider be found even when the index is -1.
  const vec3 objectPoint = FromBullet(object.getWorldTransform().inverse() * ToBullet(point));
  Collider* collider = CollisionRules::ResolveCollider(object, index, objectPoint);
  // Returning the hit's fraction makes a mesh report only nearer triangles after it.
  if (!collider || !Accepts(*collider)) return m_closestHitFraction;

  RaycastHit hit;
  hit.point = point;
  hit.distance = distance;
  const btVector3 normal =
      normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
  hit.normal = Math::Normalized(FromBullet(normal));
  hit.collider = collider;
  hit.rigidBody = collider->GetAttachedRigidBody();
  if (collider->HasTriangles() && index >= 0) {
    hit.triangleIndex = index;
    vec3 shapePosition;
    quat shapeRotation;
    collider->GetPlacedWorldPose(shapePosition, shapeRotation);
    // The point is taken back into the placed shape's frame, undoing translation before rotation.
    hit.textureCoord = collider->TextureCoordAt(index, glm::inverse(shapeRotation) * (point - shapePosition));
  }
  Insert(hit);
  m_collisionObject = &object;
  return result.m_hitFraction;
}

// Keeps the results sorted and free of repeated colliders. With capacity 2 and A at 3, B at 5, a
// new hit on A at 2 removes the old A, shifts B up and leaves A at 2, B at 5; for a ray of length
// 10 the fraction becomes 0.5.
void RaycastQuery::Insert(const RaycastHit& hit) {
  for (int i = 0; i < _count; ++i) {
    if (_results[i].collider != hit.collider) continue;
    if (hit.distance >= _results[i].distance) return;
    // Closing the gap first means a nearer hit on a known collider never pushes out another one.
    for (int j = i; j + 1 < _count; ++j) _results[j] = _results[j + 1];
    --_count;
    break;
  }
  // A full buffer gives up its farthest entry, unless the new hit is no nearer than that.
  if (_count == _capacity) {
    if (hit.distance >= _results[_count - 1].distance) return;
    --_count;
  }
  int at = _count;
  while (at > 0 && _results[at - 1].distance > hit.distance) {
    _results[at] = _results[at - 1];
    --at;
  }
  _results[at] = hit;
  ++_count;
  // Once the buffer is full, farther objects cannot get in.
  m_closestHitFraction = _count == _capacity ? _results[_count - 1].distance / _maxDistance : 1.0f;
}

}  // namespace engine
