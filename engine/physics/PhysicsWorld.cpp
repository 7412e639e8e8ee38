/*
 * Owns the Bullet world of a scene and keeps it matched to the engine's colliders and bodies.
 * Place puts a registered collider into Bullet as a child of a body's compound shape, as a trigger
 * object that follows a body, or as a static object, and Unplace undoes it. AdvancePhysics carries
 * changed transforms into Bullet, prepares velocities, steps, writes poses back and collects
 * contacts, which DeliverPhysicsEvents hands out afterwards. Rules between two colliders are keyed
 * by serial number, and a rule change is followed by a pair reset so that cached contacts do not
 * outlive it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BroadphaseFilter.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsDispatcher.h"
#include "engine/physics/detail/RaycastQuery.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Longest ray the world casts, world units; longer (finite) rays are cut to this.
constexpr float kMaxRayLength = 1.0e6f;

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene), _scene(scene) {
  // Bullet's pools hold 4096 contact manifolds and 4096 pair algorithms by default and
  // touch every entry when made: megabytes of fresh pages for a world that holds a few
  // dozen pairs. Past a pool's end Bullet allocates on the heap, with the same results.
  btDefaultCollisionConstructionInfo poolSizes;
  poolSizes.m_defaultMaxPersistentManifoldPoolSize = 256;
  poolSizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  _configuration = std::make_unique<btDefaultCollisionConfiguration>(poolSizes);
  _dispatcher = std::make_unique<PhysicsDispatcher>(_configuration.get(), _rules);
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _pairFilter = std::make_unique<BroadphaseFilter>(_rules);
  _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  // Bullet's world keeps raw pointers to these parts and may still use them in its destructor.
  // _dynamics is the last member declared, so it is destroyed first.
  _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                        _configuration.get());
  // Gravity reaches the bodies through RigidBody::PrepareStep, which adds _gravity to their
  // velocities, so Bullet's own value stays zero.
  _dynamics->setGravity(btVector3(0.0f, 0.0f, 0.0f));
  // Static colliders update their bounds when they move; moving ones every step.
  _dynamics->setForceUpdateAllAabbs(false);
  // Bullet's pair order is already reproducible run to run (pairs are hashed by proxy
  // id); its deterministic-pairs option sorts through a fresh array every step.
}

// Colliders go first, so RemoveBody finds none attached and has nothing to place again. The loops
// end because each Remove call erases its entry from the list.
PhysicsWorld::~PhysicsWorld() {
  // The scene frees its objects before its systems, so normally nothing is left.
  while (!_colliders.empty()) RemoveCollider(*_colliders.back());
  while (!_bodies.empty()) RemoveBody(*_bodies.back());
}

void PhysicsWorld::SetGravity(vec3 gravity) {
  if (!IsFinite(gravity)) {
    _scene.GetLog().Warning("PhysicsWorld: refused a non-finite gravity");
    return;
  }
  _gravity = gravity;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!Layers::IsValid(layerA) || !Layers::IsValid(layerB)) {
    _scene.GetLog().Warning("PhysicsWorld: layer numbers are 0 to 31");
    return;
  }
  // The rules store "collide" while the caller passes "ignore", hence the negation.
  _rules.SetLayersCollide(layerA, layerB, !ignore);
  ResetAllPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!Layers::IsValid(layerA) || !Layers::IsValid(layerB)) return false;
  return !_rules.LayersCollide(layerA, layerB);
}

// May be called before either collider has joined the world, so serials are handed out here if
// needed. RemoveCollider keeps both the serial and the rule, so the pair stays ignored when a
// collider leaves and joins again.
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (a._serial == 0) a._serial = _nextSerial++;
  if (b._serial == 0) b._serial = _nextSerial++;
  _rules.SetPairIgnored(a._serial, b._serial, ignore);
  ResetPairs(a);
  ResetPairs(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  // Serial 0 means the collider was never numbered, so no rule can name it.
  if (a._serial == 0 || b._serial == 0) return false;
  return _rules.IsPairIgnored(a._serial, b._serial);
}

// Registration -----------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider._world) return;
  collider._world = this;
  // Colliders and bodies draw from one counter: two new colliders and then a new body get 1, 2 and
  // 3. A collider that comes back keeps its old number.
  if (collider._serial == 0) collider._serial = _nextSerial++;
  _colliders.push_back(&collider);
  Place(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider._world != this) return;
  // Unplace comes first because it still needs the collider's body and Bullet object to take it
  // out of the world.
  Unplace(collider);
  std::erase(_colliders, &collider);
  collider._world = nullptr;
  _tracker.Forget(collider._serial);
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body._world) return;
  btRigidBody& bulletBody = body.EnsureBody();
  body._world = this;
  if (body._serial == 0) body._serial = _nextSerial++;
  _bodies.push_back(&body);
  // Passing the groups explicitly bypasses Bullet's own choice, which puts kinematic bodies in the
  // static group. The pair cache asks _pairFilter instead of comparing groups.
  _dynamics->addRigidBody(&bulletBody, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  bulletBody.forceActivationState(DISABLE_DEACTIVATION);
  // Colliders below it that were static (or waiting for it) now belong to it.
  for (Collider* collider : _colliders) {
    // None covers colliders that waited for this body. The other test catches static ones and
    // those held by a body higher up: if a collider hangs below A and a body is added on an object
    // between them, it moves from A to the new body. Place and Unplace leave _colliders unchanged,
    // so the loop may call them.
    if (collider->_placement == Collider::Placement::None || FindAttachedBody(*collider) != collider->_body) {
      Unplace(*collider);
      Place(*collider);
    }
  }
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (body._world != this) return;
  _dynamics->removeRigidBody(body._body.get());
  std::erase(_bodies, &body);
  body._world = nullptr;
  // Works on a copy because Unplace erases from both of the body's lists. With _world already
  // cleared, Place sees the body as off and leaves these colliders waiting, unless the search
  // finds another body.
  std::vector<Collider*> attached = body._solidColliders;
  attached.insert(attached.end(), body._followers.begin(), body._followers.end());
  for (Collider* collider : attached) {
    Unplace(*collider);
    Place(*collider);
  }
}

// Searches from the collider's own object upwards, so the nearest body wins. A null result means
// the collider is static.
RigidBody* PhysicsWorld::FindAttachedBody(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent()) {
    if (RigidBody* body = t->GetSceneObject().GetComponent<RigidBody>()) return body;
  }
  return nullptr;
}

// Placement --------------------------------------------------------------------

void PhysicsWorld::Place(Collider& collider) {
  const Transform& transform = collider.GetTransform();
  // The built values are recorded before the early returns. A collider whose shape could not be
  // made therefore matches its key on the next sync and is not retried, or logged, every step.
  collider._builtKey = collider.GetShapeKey();
  collider._builtScale = transform.GetLossyScale();
  collider._builtCenter = collider.center;
  collider._builtTrigger = collider.isTrigger;
  collider._builtLayer = collider.GetSceneObject().GetLayer();
  RigidBody* body = FindAttachedBody(collider);
  // A collider under a body that is off waits for it.
  if (body && !body->IsInWorld()) return;
  collider._shape = collider.CreateShape(collider._builtScale, _scene.GetLog());
  if (!collider._shape) return;
  collider._shape->setUserPointer(&collider);

  if (body && !collider._builtTrigger) {
    // The relative pose and the shape must be set before AttachCollider, because RebuildShape
    // reads both to add the child.
    collider.GetShapePoseIn(*body, collider._relativePosition, collider._relativeRotation);
    collider._body = body;
    collider._placement = Collider::Placement::Child;
    body->AttachCollider(collider);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider._shape.get());
  object->setUserIndex(kColliderObject);
  object->setUserPointer(&collider);
  object->setFriction(collider.friction);
  object->setRestitution(collider.bounciness);
  vec3 position;
  quat rotation;
  if (body) {
    // A trigger on a body is its own object that moves with the body.
    collider.GetShapePoseIn(*body, collider._relativePosition, collider._relativeRotation);
    collider._body = body;
    collider._placement = Collider::Placement::Follower;
    body->_followers.push_back(&collider);
    // Kinematic lets the trigger move without being simulated; no contact response means overlaps
    // are found but push nothing.
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    collider._placement = Collider::Placement::Static;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider._builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Bullet's per-step bounds update skips inactive objects, so a sleeping static costs nothing
    // there. SyncCollider refreshes its bounds when it moves.
    object->forceActivationState(ISLAND_SLEEPING);
  }
  collider._object = std::move(object);
  if (body) {
    collider.GetPlacedWorldPose(position, rotation);
  } else {
    collider.GetShapeWorldPose(position, rotation);
  }
  // The pose is set before the object is added, because Bullet computes the first broadphase
  // bounds from it.
  collider._object->setWorldTransform(ToBullet(position, rotation));
  collider._object->setInterpolationWorldTransform(ToBullet(position, rotation));
  _dynamics->addCollisionObject(collider._object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Unplace(Collider& collider) {
  // The collider must leave Bullet before its object and shape are freed, since Bullet holds raw
  // pointers to them. Calling this on an unplaced collider changes nothing.
  switch (collider._placement) {
    case Collider::Placement::Child:
      collider._body->DetachCollider(collider);
      break;
    case Collider::Placement::Follower:
      std::erase(collider._body->_followers, &collider);
      _dynamics->removeCollisionObject(collider._object.get());
      break;
    case Collider::Placement::Static:
      _dynamics->removeCollisionObject(collider._object.get());
      break;
    case Collider::Placement::None:
      break;
  }
  collider._placement = Collider::Placement::None;
  collider._object.reset();
  collider._shape.reset();
  collider._body = nullptr;
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  const Transform& transform = collider.GetTransform();
  bool rebuild = !(collider.GetShapeKey() == collider._builtKey) || collider.isTrigger != collider._builtTrigger;
  const int layer = collider.GetSceneObject().GetLayer();
  // A new layer alters which pairs may touch but not the shape, so dropping the cached pairs is
  // enough.
  if (layer != collider._builtLayer) {
    collider._builtLayer = layer;
    ResetPairs(collider);
  }
  const bool moved = transform.HasChanged() || collider.center != collider._builtCenter;
  if (!rebuild && moved && collider._placement != Collider::Placement::None) {
    // Scale is baked into the shape, and a new parent may mean another body, so either one needs a
    // full rebuild. The check is made only for moved colliders, which spares the others the walk
    // up the hierarchy.
    rebuild = transform.GetLossyScale() != collider._builtScale || FindAttachedBody(collider) != collider._body;
  }
  if (rebuild) {
    Unplace(collider);
    Place(collider);
    return;
  }
  if (!moved || collider._placement == Collider::Placement::None) return;
  collider._builtCenter = collider.center;
  if (collider._placement == Collider::Placement::Static) {
    vec3 position;
    quat rotation;
    collider.GetShapeWorldPose(position, rotation);
    // A non-finite pose is not passed on; the object stays where it last was.
    if (!IsFinite(position) || !IsFinite(rotation)) return;
    collider._object->setWorldTransform(ToBullet(position, rotation));
    UpdateAabb(*collider._object);
    return;
  }
  vec3 position;
  quat rotation;
  collider.GetShapePoseIn(*collider._body, position, rotation);
  // The relative pose is worked out from world poses, so far from the origin it carries
  // float rounding of the world coordinates; only a real move may rebuild the placement.
  const float tolerance = 1e-5f * std::max(1.0f, glm::length(collider.GetTransform().GetPosition()));
  // At 1000 units from the origin the tolerance is 0.01 units; within one unit it is 0.00001. The
  // dot product is taken absolute because q and -q are the same rotation, and its limit allows
  // about 0.16 degrees. The stored pose is not updated when "same" holds, so slow drift adds up
  // until it counts as a move.
  const bool same = glm::all(glm::epsilonEqual(position, collider._relativePosition, tolerance)) &&
                    std::abs(glm::dot(rotation, collider._relativeRotation)) > 1.0f - 1e-6f;
  if (same || !IsFinite(position) || !IsFinite(rotation)) return;
  collider._relativePosition = position;
  collider._relativeRotation = rotation;
  // A follower needs no more than the stored pose, as AdvancePhysics calls UpdateFollowers later
  // in the same step.
  if (collider._placement == Collider::Placement::Child) collider._body->UpdateChildPose(collider);
}

void PhysicsWorld::UpdateFollowers() {
  for (RigidBody* body : _bodies) {
    if (body->_followers.empty()) continue;
    const vec3 bodyPosition = body->GetPosition();
    const quat bodyRotation = body->GetRotation();
    for (Collider* follower : body->_followers) {
      // The offset is turned by the body before it is added: a body at (10, 0, 0) turned 90
      // degrees about Y puts a trigger at relative (1, 0, 0) at (10, 0, -1).
      const btTransform pose = ToBullet(bodyPosition + bodyRotation * follower->_relativePosition,
                                        glm::normalize(bodyRotation * follower->_relativeRotation));
      follower->_object->setWorldTransform(pose);
      UpdateAabb(*follower->_object);
    }
  }
}

void PhysicsWorld::ResetPairs(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    // This frees the contact algorithm cached on the pairs of this proxy and keeps the pairs
    // themselves, so the next step sets the contacts up anew.
    _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
  }
}

void PhysicsWorld::ResetPairs(Collider& collider) {
  // A child has no object of its own, so this also resets the pairs of its siblings on the same
  // body.
  if (collider._placement == Collider::Placement::Child && collider._body) ResetPairs(*collider._body->_body);
  if (collider._object) ResetPairs(*collider._object);
}

void PhysicsWorld::ResetAllPairs() {
  for (RigidBody* body : _bodies) ResetPairs(*body->_body);
  for (Collider* collider : _colliders)
    if (collider->_object) ResetPairs(*collider->_object);
}

void PhysicsWorld::UpdateAabb(btCollisionObject& object) {
  if (object.getBroadphaseHandle()) _dynamics->updateSingleAabb(&object);
}

// Stepping ---------------------------------------------------------------------

void PhysicsWorld::AdvancePhysics(float fixedDeltaTime) {
  // The negated comparison also turns away NaN. The change flags stay set, so moves made before a
  // skipped step are picked up by the next one.
  if (!(fixedDeltaTime > 0.0f) || !std::isfinite(fixedDeltaTime)) return;
  // Poses set on the transforms since the last step move bodies and colliders.
  for (RigidBody* body : _bodies) body->SyncFromTransform();
  for (std::size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]);
  // Flags are cleared only after both loops, because a body and a collider on one object share a
  // transform; clearing earlier would hide the move from SyncCollider.
  for (RigidBody* body : _bodies) body->GetTransform().ClearChanged();
  for (Collider* collider : _colliders) collider->GetTransform().ClearChanged();

  for (RigidBody* body : _bodies) body->PrepareStep(fixedDeltaTime, _gravity);
  // PrepareStep may have moved bodies to their MovePosition targets, so triggers are brought along
  // before Bullet looks for overlaps.
  UpdateFollowers();
  // Zero substeps makes Bullet take the whole time as one step instead of splitting it by its own
  // clock.
  _dynamics->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  for (RigidBody* body : _bodies) body->FinishStep();
  UpdateFollowers();
  // Ray casts until the next step see the bodies where they are now.
  _dynamics->updateAabbs();
  _tracker.Collect(*_dispatcher, _rules);
}

void PhysicsWorld::DeliverPhysicsEvents() {
  _tracker.Deliver();
}

// Queries ----------------------------------------------------------------------

int PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, RaycastHit* results, int capacity,
                          std::uint32_t layerMask) {
  if (!results || capacity <= 0) return 0;
  if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(maxDistance) || !(maxDistance > 0.0f)) return 0;
  const float length = glm::length(direction);
  // Finite input can still fail here: components around 1e20 overflow when squared, and very small
  // ones can underflow to zero.
  if (!(length > 0.0f) || !std::isfinite(length)) return 0;
  const float distance = std::min(maxDistance, kMaxRayLength);
  RaycastQuery query(origin, direction / length, distance, results, capacity, layerMask, queriesHitTriggers);
  // Dividing by the length makes distance count in world units: direction (0, 0, 2) with distance
  // 5 ends 5 units away, not 10.
  _dynamics->rayTest(ToBullet(origin), ToBullet(origin + direction / length * distance), query);
  return query.Count();
}

int PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, std::span<RaycastHit> results,
                          std::uint32_t layerMask) {
  return Raycast(origin, direction, maxDistance, results.data(), static_cast<int>(results.size()), layerMask);
}

bool PhysicsWorld::Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  RaycastHit nearest;
  if (Raycast(origin, direction, maxDistance, &nearest, 1, layerMask) == 0) return false;
  hit = nearest;
  return true;
}

}  // namespace engine
