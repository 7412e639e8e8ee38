/*
 * Turns Bullet's contact points into one record per collider pair and reports the pairs that have
 * just begun to touch. Collect fills the trigger and contact records from the manifolds, and
 * KeepBegun compares them with the sorted keys remembered from the step before. Deliver then runs
 * the callbacks, so it must follow Collect, whose next call clears whatever is left. Serial order
 * decides which collider is `first`, and impulses and normals are stored from that side and
 * negated for the other.
 */
#include "engine/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Calls `call` on every component of the collider's object and, when it differs, of
// its body's object. Components added meanwhile wait for the next event.
template <class Call>
void ForEachReceiver(Collider& receiver, Call call) {
  // The body's object is served before the collider's own. When both are the same object the
  // second slot stays null, so its components are called once.
  SceneObject* objects[2] = {&receiver.GetSceneObject(), nullptr};
  if (RigidBody* body = receiver.GetAttachedRigidBody(); body && &body->GetSceneObject() != objects[0]) {
    objects[1] = objects[0];
    objects[0] = &body->GetSceneObject();
  }
  for (SceneObject* object : objects) {
    if (!object) continue;
    const auto& components = object->GetComponentList();
    // The count is fixed before the first call, so added components are left out, and the size is
    // checked again because a callback may shorten the list. Indexing also survives a
    // reallocation, which would break an iterator.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
      Component* component = components[i].get();
      if (!component->IsDestroyRequested()) call(*component);
    }
  }
}

}  // namespace

// Finds the pair by linear search or appends it, with the lower serial as `first`. For a with
// serial 7 and b with serial 3, `first` is b, the key is 3 << 32 | 7 and `swapped` is true. The
// reference holds only until the next record is added to the same vector.
ContactTracker::PairRecord& ContactTracker::FindOrAdd(std::vector<PairRecord>& records, Collider& a, Collider& b,
                                                      bool& swapped) {
  swapped = b._serial < a._serial;
  Collider& first = swapped ? b : a;
  Collider& second = swapped ? a : b;
  const std::uint64_t key = (static_cast<std::uint64_t>(first._serial) << 32) | second._serial;
  for (PairRecord& record : records)
    if (record.key == key) return record;
  PairRecord& record = records.emplace_back();
  record.first = &first;
  record.second = &second;
  record.key = key;
  return record;
}

void ContactTracker::Collect(btDispatcher& dispatcher, const CollisionRules& rules) {
  _contacts.clear();
  _triggers.clear();
  const int manifoldCount = dispatcher.getNumManifolds();
  for (int m = 0; m < manifoldCount; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject& objectA = *manifold.getBody0();
    const btCollisionObject& objectB = *manifold.getBody1();
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold.getContactPoint(i);
      // Resolved for each point, since the points of one manifold can lie on different children of
      // a body and so feed different pairs.
      Collider* a = CollisionRules::ResolveCollider(objectA, point.m_index0, FromBullet(point.m_localPointA));
      Collider* b = CollisionRules::ResolveCollider(objectB, point.m_index1, FromBullet(point.m_localPointB));
      // Checked again for this exact pair: ObjectsCollide lets two whole bodies through as soon as
      // any of their colliders interact.
      if (!a || !b || a == b || !rules.CollidersInteract(*a, *b)) continue;
      const float distance = point.getDistance();
      bool swapped = false;
      if (a->_builtTrigger || b->_builtTrigger) {
        PairRecord& record = FindOrAdd(_triggers, *a, *b, swapped);
        // Bullet also keeps points for shapes that are close but still apart, and their distance
        // is positive. One point at zero or below is enough to mark the pair.
        record.touching = record.touching || distance <= 0.0f;
        continue;
      }
      PairRecord& record = FindOrAdd(_contacts, *a, *b, swapped);
      // An impulse counts as touching even across a small gap, because the solver can push two
      // bodies apart before their surfaces meet.
      record.touching = record.touching || distance <= 0.0f || point.getAppliedImpulse() > 0.0f;
      // Bullet's normal points from B toward A, and the impulses it reports act on A.
      const vec3 normalTowardA = FromBullet(point.m_normalWorldOnB);
      const vec3 impulseOnA = normalTowardA * point.getAppliedImpulse() +
                              FromBullet(point.m_lateralFrictionDir1) * point.m_appliedImpulseLateral1 +
                              FromBullet(point.m_lateralFrictionDir2) * point.m_appliedImpulseLateral2;
      // The impulse is the one on a, which is `second` when swapped, so the sign flips. Points
      // beyond kMaxContacts still add their impulse here; only their details are dropped.
      record.impulseOnFirst += swapped ? -impulseOnA : impulseOnA;
      if (record.pointCount < Collision::kMaxContacts) {
        ContactPoint& contact = record.points[record.pointCount++];
        contact.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
        contact.normal = swapped ? -normalTowardA : normalTowardA;
        contact.separation = distance;
        contact.thisCollider = record.first;
        contact.otherCollider = record.second;
      }
    }
  }
  // Both calls can share `_scratch` because KeepBegun clears it before use.
  KeepBegun(_triggers, _touchingTriggers, _scratch);
  KeepBegun(_contacts, _touchingContacts, _scratch);
}

// Example for one pair: in step 1 it touches, so its key is remembered and the record kept. In
// step 2 a gap of 0.01 with no impulse leaves `touching` false, but the key is still remembered
// and nothing is reported. Once a step has no record for it, the key drops out and the next touch
// begins anew. A pair that is near but has not touched is not remembered.
void ContactTracker::KeepBegun(std::vector<PairRecord>& records, std::vector<std::uint64_t>& touching,
                               std::vector<std::uint64_t>& scratch) {
  // Sorting also puts the keys into `scratch` in ascending order, which the binary search of the
  // next step relies on.
  std::sort(records.begin(), records.end(), [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
  scratch.clear();
  for (PairRecord& record : records) {
    // A pair that touched stays touching while Bullet keeps points for it, so resting
    // contacts do not begin again whenever the solver leaves a hair of a gap.
    const bool before = std::binary_search(touching.begin(), touching.end(), record.key);
    if (record.touching || before) scratch.push_back(record.key);
    record.touching = record.touching && !before;
  }
  std::erase_if(records, [](const PairRecord& record) { return !record.touching; });
  touching.swap(scratch);
}

// Erasing keeps the remaining keys in order, so the binary search in KeepBegun still works.
// Records waiting for delivery are not removed here; Deliver skips them through IsInWorld.
void ContactTracker::Forget(std::uint32_t serial) {
  const auto names = [serial](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == serial || static_cast<std::uint32_t>(key) == serial;
  };
  std::erase_if(_touchingContacts, names);
  std::erase_if(_touchingTriggers, names);
}

void ContactTracker::DeliverTrigger(Collider& receiver, Collider& other) {
  ForEachReceiver(receiver, [&](Component& component) { component.OnTriggerEnter(other); });
}

void ContactTracker::DeliverContact(Collider& receiver, const Collision& collision) {
  ForEachReceiver(receiver, [&](Component& component) { component.OnCollisionEnter(collision); });
}

void ContactTracker::DescribeOther(Collision& collision, Collider& other) {
  collision.collider = &other;
  collision.rigidBody = other.GetAttachedRigidBody();
  collision.sceneObject = collision.rigidBody ? &collision.rigidBody->GetSceneObject() : &other.GetSceneObject();
}

void ContactTracker::Deliver() {
  // A callback may take a collider out of the world; later events for it are dropped.
  for (const PairRecord& record : _triggers) {
    if (record.first->IsInWorld() && record.second->IsInWorld()) DeliverTrigger(*record.first, *record.second);
    // Tested again because the first callback may have taken either collider out of the world.
    if (record.first->IsInWorld() && record.second->IsInWorld()) DeliverTrigger(*record.second, *record.first);
  }
  for (const PairRecord& record : _contacts) {
    if (!record.first->IsInWorld() || !record.second->IsInWorld()) continue;
    Collision collision;
    DescribeOther(collision, *record.second);
    collision.impulse = record.impulseOnFirst;
    collision.contactCount = record.pointCount;
    collision.contacts = record.points;
    DeliverContact(*record.first, collision);
    if (!record.first->IsInWorld() || !record.second->IsInWorld()) continue;

    // The same Collision is turned around for the second receiver: the impulse and normals change
    // sign and the collider pointers swap, while the points, separations and count hold for both
    // sides.
    DescribeOther(collision, *record.first);
    collision.impulse = -record.impulseOnFirst;
    for (int i = 0; i < record.pointCount; ++i) {
      ContactPoint& contact = collision.contacts[i];
      contact.normal = -contact.normal;
      std::swap(contact.thisCollider, contact.otherCollider);
    }
    DeliverContact(*record.second, collision);
  }
  _triggers.clear();
  _contacts.clear();
}

}  // namespace engine
