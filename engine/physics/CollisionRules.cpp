/*
 * Decides which Bullet objects and colliders may touch, and maps a Bullet object back to its
 * collider. Describe first turns each object into a Side, read from its user pointer and user
 * index, and the object tests compare two Sides. ObjectsMayPair applies only the body rules, while
 * ObjectsCollide adds the kinematic rule and then the layer masks and ignored pairs for the
 * colliders on both sides. The ignored set is keyed by serial number, so it holds no collider
 * pointers.
 */
#include "engine/physics/CollisionRules.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <span>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Puts the smaller serial in the high half, so both orders give one key: (5, 2) and (2, 5) both
// become 2 << 32 | 5.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

// What one Bullet object stands for.
struct CollisionRules::Side {
  RigidBody* body = nullptr;             // the body it is or moves with
  std::span<Collider* const> colliders;  // the colliders it carries
  Collider* single = nullptr;
  bool isBody = false;
  bool trigger = false;
};

bool CollisionRules::Describe(const btCollisionObject& object, Side& side) {
  void* pointer = object.getUserPointer();
  if (!pointer) return false;
  if (object.getUserIndex() == kColliderObject) {
    side.single = static_cast<Collider*>(pointer);
    // The span points at `single` inside this same Side, so a Side must stay where it is while its
    // colliders are read; a copy would still refer to the old one.
    side.colliders = std::span<Collider* const>(&side.single, 1);
    side.body = side.single->GetAttachedRigidBody();
    side.trigger = side.single->_builtTrigger;
    return true;
  }
  if (object.getUserIndex() == kBodyObject) {
    side.body = static_cast<RigidBody*>(pointer);
    side.colliders = side.body->_solidColliders;
    side.isBody = true;
    return true;
  }
  return false;
}

void CollisionRules::SetLayersCollide(int layerA, int layerB, bool collide) {
  if (!Layers::IsValid(layerA) || !Layers::IsValid(layerB)) return;
  if (collide) {
    _layerMasks[layerA] |= Layers::Mask(layerB);
    _layerMasks[layerB] |= Layers::Mask(layerA);
  } else {
    _layerMasks[layerA] &= ~Layers::Mask(layerB);
    _layerMasks[layerB] &= ~Layers::Mask(layerA);
  }
}

bool CollisionRules::LayersCollide(int layerA, int layerB) const {
  // Masking with 31 keeps the index inside the array: layer 33 reads the row of layer 1.
  return (_layerMasks[layerA & 31] & Layers::Mask(layerB & 31)) != 0;
}

void CollisionRules::SetPairIgnored(std::uint32_t serialA, std::uint32_t serialB, bool ignored) {
  if (ignored) {
    _ignoredPairs.insert(PairKey(serialA, serialB));
  } else {
    _ignoredPairs.erase(PairKey(serialA, serialB));
  }
}

bool CollisionRules::IsPairIgnored(std::uint32_t serialA, std::uint32_t serialB) const {
  return !_ignoredPairs.empty() && _ignoredPairs.count(PairKey(serialA, serialB)) > 0;
}

void CollisionRules::ForgetSerial(std::uint32_t serial) {
  if (_ignoredPairs.empty()) return;
  std::erase_if(_ignoredPairs, [serial](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == serial || static_cast<std::uint32_t>(key) == serial;
  });
}

bool CollisionRules::CollidersInteract(const Collider& a, const Collider& b) const {
  return LayersCollide(a.GetSceneObject().GetLayer(), b.GetSceneObject().GetLayer()) &&
         !IsPairIgnored(a._serial, b._serial);
}

bool CollisionRules::ObjectsMayPair(const btCollisionObject& a, const btCollisionObject& b) const {
  Side sa, sb;
  if (!Describe(a, sa) || !Describe(b, sb)) return false;
  if (!sa.body && !sb.body) return false;
  // Two parts of one body share the same body pointer and are rejected. Layers are not looked at
  // here, so a later layer change needs no new broadphase pair.
  return sa.body != sb.body;
}

bool CollisionRules::ObjectsCollide(const btCollisionObject& a, const btCollisionObject& b) const {
  Side sa, sb;
  if (!Describe(a, sa) || !Describe(b, sb)) return false;
  if ((!sa.body && !sb.body) || sa.body == sb.body) return false;
  if (!sa.trigger && !sb.trigger) {
    // A collider object has `isBody` false and so never counts as dynamic here, even if it belongs
    // to a dynamic body.
    const bool dynamicA = sa.isBody && sa.body->IsDynamic();
    const bool dynamicB = sb.isBody && sb.body->IsDynamic();
    if (!dynamicA && !dynamicB) return false;
  }
  // A body whose colliders sit on several layers collides when any pair of them may.
  for (const Collider* ca : sa.colliders)
    for (const Collider* cb : sb.colliders)
      if (CollidersInteract(*ca, *cb)) return true;
  return false;
}

Collider* CollisionRules::ResolveCollider(const btCollisionObject& object, int index, vec3 localPoint) {
  void* pointer = object.getUserPointer();
  if (!pointer) return nullptr;
  if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(pointer);
  if (object.getUserIndex() == kBodyObject) return static_cast<RigidBody*>(pointer)->ChildCollider(index, localPoint);
  return nullptr;
}

}  // namespace engine
