/*
 * Wraps one Bullet rigid body, created on first need, and ties it to the object's transform.
 * Bullet's frame sits at the centre of mass while callers work with the object's origin, so poses
 * are converted on the way in and out. Forces and move targets are only stored when set;
 * PrepareStep turns them into velocities and poses just before the Bullet step, and FinishStep
 * copies the result to the transform. Solid colliders form a compound shape whose child order
 * matches _solidColliders, and a change to them also refreshes mass, cached pairs and bounds.
 */
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/InertiaTensor.h"
#include "engine/physics/detail/PlacedShape.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Gives 0 for a frozen axis and 1 for a free one. The result multiplies velocities here and is
// also handed to Bullet, so the solver does not push along a frozen axis either.
vec3 LinearFactor(RigidBodyConstraints c) {
  return vec3(HasConstraint(c, RigidBodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
              HasConstraint(c, RigidBodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
              HasConstraint(c, RigidBodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

// The factor is applied to world-space angular velocity, so frozen rotation axes are world axes,
// not the body's own.
vec3 AngularFactor(RigidBodyConstraints c) {
  return vec3(HasConstraint(c, RigidBodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
              HasConstraint(c, RigidBodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
              HasConstraint(c, RigidBodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

// Compares squares, so the root is taken only when the vector is too long. With a limit of 2.5,
// (3, 4, 0) has length 5 and becomes (1.5, 2, 0).
vec3 ClampLength(vec3 v, float maxLength) {
  const float length2 = glm::dot(v, v);
  if (length2 > maxLength * maxLength && length2 > 0.0f) return v * (maxLength / std::sqrt(length2));
  return v;
}

// Bullet's frame of a body sits at its centre of mass: the pose of that frame for the
// body's origin at `position`, `rotation`.
btTransform CenterPose(vec3 position, quat rotation, vec3 centerOfMass) {
  // A body at (5, 0, 0) with no rotation and centre of mass (0, 1, 0) gets its Bullet frame at (5,
  // 1, 0). GetPosition applies the reverse offset.
  return ToBullet(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBullet(centerOfMass));
}

// Puts the body there without a sweep from its previous pose.
void PlaceAt(btRigidBody& body, const btTransform& pose) {
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
}

// Pose of a child shape in the compound, whose frame is the centre of mass.
btTransform ChildPose(vec3 centerOfMass, vec3 relativePosition, quat relativeRotation) {
  // With the centre of mass at (0, 1, 0), a child at (0, 3, 0) from the body's origin sits at (0,
  // 2, 0) in the compound.
  return btTransform(btQuaternion::getIdentity(), ToBullet(-centerOfMass)) *
         ToBullet(relativePosition, relativeRotation);
}

}  // namespace

RigidBody::RigidBody() = default;

// RemoveBody clears _world, so a body already taken out by OnDisable is not removed twice.
RigidBody::~RigidBody() {
  if (_world) _world->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  GetScene().GetSystem<PhysicsWorld>().AddBody(*this);
}

void RigidBody::OnDisable() {
  if (_world) _world->RemoveBody(*this);
}

// Returns true when the value is turned away, so setters can leave before they change anything.
bool RigidBody::Refuse(std::string_view what, bool finite) {
  if (finite) return false;
  GetScene().GetLog().Warning("RigidBody on " + GetName() + ": refused a non-finite " + std::string(what));
  return true;
}

// Setters such as SetVelocity may call this before the body is enabled. The Bullet body then
// exists with its state but joins the world only in AddBody.
btRigidBody& RigidBody::EnsureBody() {
  if (_body) return *_body;
  _compound = std::make_unique<btCompoundShape>(false, 0);
  // No motion state is given, so Bullet does not move the transform itself; SyncFromTransform and
  // FinishStep copy poses by hand.
  btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get(), ToBullet(_inertia));
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.0f;
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  info.m_linearSleepingThreshold = 0.0f;
  info.m_angularSleepingThreshold = 0.0f;
  _body = std::make_unique<btRigidBody>(info);
  _body->setUserIndex(kBodyObject);
  _body->setUserPointer(this);
  // Gravity and drag are applied by PrepareStep; no gyroscopic term, so an added
  // angular acceleration changes the angular velocity by exactly that much.
  _body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  _body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
  _body->setActivationState(DISABLE_DEACTIVATION);
  _body->setLinearFactor(ToBullet(LinearFactor(_constraints)));
  _body->setAngularFactor(ToBullet(AngularFactor(_constraints)));
  const Transform& transform = GetTransform();
  PlaceAt(*_body, CenterPose(transform.GetPosition(), transform.GetRotation(), _centerOfMass));
  // Replaces the inertia passed to the constructor and applies the kinematic flags, which may have
  // been chosen before the body existed.
  UpdateMassProperties();
  return *_body;
}

void RigidBody::SetMass(float mass) {
  if (Refuse("mass", IsFinite(mass))) return;
  // PrepareStep divides by _mass, so zero must never be stored. The old mass stays in force after
  // a refusal.
  if (mass <= 0.0f) {
    GetScene().GetLog().Warning("RigidBody on " + GetName() + ": refused a mass that is not positive");
    return;
  }
  _mass = mass;
  if (_body) UpdateMassProperties();
}

void RigidBody::SetDrag(float drag) {
  if (Refuse("drag", IsFinite(drag))) return;
  // A negative drag is stored as 0. The value is read by the next PrepareStep.
  _drag = std::max(drag, 0.0f);
}

void RigidBody::SetAngularDrag(float angularDrag) {
  if (Refuse("angular drag", IsFinite(angularDrag))) return;
  _angularDrag = std::max(angularDrag, 0.0f);
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
  if (Refuse("maximum angular velocity", IsFinite(radiansPerSecond))) return;
  // The current spin is not changed here; the limit takes hold at the next PrepareStep or
  // FinishStep. A limit of 0 stops rotation entirely.
  _maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (_kinematic == kinematic) return;
  _kinematic = kinematic;
  if (!_body) return;
  // Bullet keeps static, kinematic and dynamic bodies in different lists: re-add.
  btDiscreteDynamicsWorld* dynamics = _world ? _world->_dynamics.get() : nullptr;
  // The body leaves the world before its flags change and returns afterwards, because Bullet picks
  // the list from the flags at the time of adding.
  if (dynamics) dynamics->removeRigidBody(_body.get());
  UpdateMassProperties();
  if (_kinematic) {
    _body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    _body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  }
  if (dynamics) {
    dynamics->addRigidBody(_body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    _body->forceActivationState(DISABLE_DEACTIVATION);
  }
}

void RigidBody::SetCenterOfMass(vec3 localCenter) {
  if (Refuse("centre of mass", IsFinite(localCenter))) return;
  if (!_body) {
    _centerOfMass = localCenter;
    return;
  }
  // The origin's pose is read before _centerOfMass changes, since GetPosition subtracts the
  // current value. Bullet's frame then shifts while the origin stays put, and RebuildShape places
  // the children relative to the new centre.
  const vec3 position = GetPosition();
  const quat rotation = GetRotation();
  _centerOfMass = localCenter;
  PlaceAt(*_body, CenterPose(position, rotation, localCenter));
  RebuildShape();
}

vec3 RigidBody::GetWorldCenterOfMass() const {
  if (_body) return FromBullet(_body->getWorldTransform().getOrigin());
  const Transform& transform = GetTransform();
  return transform.GetPosition() + transform.GetRotation() * _centerOfMass;
}

// Speed already present along a newly frozen axis is removed by the next PrepareStep, not here.
void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  _constraints = constraints;
  if (!_body) return;
  _body->setLinearFactor(ToBullet(LinearFactor(constraints)));
  _body->setAngularFactor(ToBullet(AngularFactor(constraints)));
}

vec3 RigidBody::GetVelocity() const {
  return _body ? FromBullet(_body->getLinearVelocity()) : vec3(0.0f);
}

void RigidBody::SetVelocity(vec3 velocity) {
  if (Refuse("velocity", IsFinite(velocity))) return;
  EnsureBody().setLinearVelocity(ToBullet(velocity * LinearFactor(_constraints)));
}

vec3 RigidBody::GetAngularVelocity() const {
  return _body ? FromBullet(_body->getAngularVelocity()) : vec3(0.0f);
}

void RigidBody::SetAngularVelocity(vec3 angularVelocity) {
  if (Refuse("angular velocity", IsFinite(angularVelocity))) return;
  // Frozen axes are zeroed before the limit is applied, so they do not use it up. With X frozen
  // and a limit of 4, (3, 4, 0) gives (0, 4, 0); the other order would give (0, 3.2, 0).
  const vec3 limited = ClampLength(angularVelocity * AngularFactor(_constraints), _maxAngularVelocity);
  EnsureBody().setAngularVelocity(ToBullet(limited));
}

vec3 RigidBody::GetPointVelocity(vec3 worldPoint) const {
  // Adds the speed due to spin: turning at (0, 0, 2), a point 3 units along X from the centre of
  // mass gains (0, 6, 0).
  return GetVelocity() + glm::cross(GetAngularVelocity(), worldPoint - GetWorldCenterOfMass());
}

void RigidBody::AddForce(vec3 force, ForceMode mode) {
  if (Refuse("force", IsFinite(force))) return;
  // Calls add up until the next PrepareStep, which uses the sum once and clears it.
  _added.AddForce(force, mode);
}

void RigidBody::AddTorque(vec3 torque, ForceMode mode) {
  if (Refuse("torque", IsFinite(torque))) return;
  _added.AddTorque(torque, mode);
}

vec3 RigidBody::GetPosition() const {
  if (!_body) return GetTransform().GetPosition();
  const btTransform origin =
      _body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBullet(-_centerOfMass));
  return FromBullet(origin.getOrigin());
}

quat RigidBody::GetRotation() const {
  if (!_body) return GetTransform().GetRotation();
  return glm::normalize(FromBullet(_body->getWorldTransform().getRotation()));
}

// Takes effect at once: bounds and follower triggers are updated here, so a ray cast before the
// next step already sees the new pose. Velocity is left alone.
void RigidBody::ApplyPoseNow(vec3 position, quat rotation) {
  btRigidBody& body = EnsureBody();
  PlaceAt(body, CenterPose(position, rotation, _centerOfMass));
  if (_world) {
    _world->UpdateAabb(body);
    _world->UpdateFollowers();
  }
}

void RigidBody::SetPosition(vec3 position) {
  if (Refuse("position", IsFinite(position))) return;
  ApplyPoseNow(position, GetRotation());
  GetTransform().SetPosition(position);
}

void RigidBody::SetRotation(quat rotation) {
  if (Refuse("rotation", IsFinite(rotation))) return;
  rotation = glm::normalize(rotation);
  ApplyPoseNow(GetPosition(), rotation);
  GetTransform().SetRotation(rotation);
}

// Stores a target for the next PrepareStep, so nothing moves yet and the last call before the step
// wins.
void RigidBody::MovePosition(vec3 position) {
  if (Refuse("position", IsFinite(position))) return;
  _hasMovePosition = true;
  _movePosition = position;
}

void RigidBody::MoveRotation(quat rotation) {
  if (Refuse("rotation", IsFinite(rotation))) return;
  _hasMoveRotation = true;
  _moveRotation = glm::normalize(rotation);
}

void RigidBody::UpdateMassProperties() {
  _inertia = ComputeInertiaTensor(*_compound, _mass);
  if (_kinematic) {
    // Mass 0 makes Bullet set the static flag inside setMassProps, so the flags have to be changed
    // after this call.
    _body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    // Mass 0 marks a Bullet body static; kinematic bodies must stay in the moving list.
    _body->setCollisionFlags((_body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    _body->setCollisionFlags(_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    _body->setMassProps(_mass, ToBullet(_inertia));
  }
  // Derives the world-space inverse inertia from the new local values and the current orientation.
  _body->updateInertiaTensor();
}

void RigidBody::AttachCollider(Collider& collider) {
  _solidColliders.push_back(&collider);
  RebuildShape();
}

void RigidBody::DetachCollider(Collider& collider) {
  std::erase(_solidColliders, &collider);
  RebuildShape();
}

// Rebuilds the compound from the list so that child i is always _solidColliders[i];
// UpdateChildPose and ChildCollider rely on that match.
void RigidBody::RebuildShape() {
  btRigidBody& body = EnsureBody();
  // Remove from the end: Bullet fills a removed slot with the last child.
  while (_compound->getNumChildShapes() > 0) _compound->removeChildShapeByIndex(_compound->getNumChildShapes() - 1);
  for (Collider* collider : _solidColliders) {
    _compound->addChildShape(ChildPose(_centerOfMass, collider->_relativePosition, collider->_relativeRotation),
                             collider->_shape.get());
  }
  _compound->recalculateLocalAabb();
  if (!_solidColliders.empty()) {
    // A Bullet body has a single friction and restitution, so the collider attached first decides
    // for the whole body. With no colliders left, the last values remain.
    body.setFriction(_solidColliders.front()->friction);
    body.setRestitution(_solidColliders.front()->bounciness);
  }
  ShapeChanged();
}

void RigidBody::UpdateChildPose(Collider& collider) {
  const auto it = std::find(_solidColliders.begin(), _solidColliders.end(), &collider);
  if (it == _solidColliders.end()) return;
  _compound->updateChildTransform(static_cast<int>(it - _solidColliders.begin()),
                                  ChildPose(_centerOfMass, collider._relativePosition, collider._relativeRotation),
                                  true);
  ShapeChanged();
}

void RigidBody::ShapeChanged() {
  _placedShape.reset();
  // A lone child may get a shape of its own in place of the compound; if none is made, the
  // compound is used. The compound is kept filled either way, because the inertia and
  // ChildCollider read it.
  if (_compound->getNumChildShapes() == 1) {
    _placedShape = CreatePlacedShape(*_compound->getChildShape(0), _compound->getChildTransform(0));
  }
  _body->setCollisionShape(_placedShape ? _placedShape.get() : _compound.get());
  UpdateMassProperties();
  if (_world) {
    // Cached contact algorithms were chosen for the old shape, so they must go before the next
    // step uses the new one.
    _world->ResetPairs(*_body);
    _world->UpdateAabb(*_body);
  }
}

void RigidBody::SyncFromTransform() {
  const Transform& transform = GetTransform();
  // The change flag is read but not cleared, because SyncCollider still has to see it for
  // colliders on the same object.
  if (!transform.HasChanged()) return;
  const vec3 position = transform.GetPosition();
  const quat rotation = transform.GetRotation();
  // After a refusal the body keeps its own pose, and FinishStep writes that pose back over the bad
  // one in the transform.
  if (Refuse("pose from its transform", IsFinite(position) && IsFinite(rotation))) return;
  ApplyPoseNow(position, rotation);
}

// Needs an existing _body, which AddBody ensures before it lists a body for stepping.
void RigidBody::PrepareStep(float deltaTime, vec3 gravity) {
  btRigidBody& body = *_body;
  if (_hasMovePosition || _hasMoveRotation) {
    // If only one half of the move was requested, the other is taken from the current pose.
    const btTransform target = CenterPose(_hasMovePosition ? _movePosition : GetPosition(),
                                          _hasMoveRotation ? _moveRotation : GetRotation(), _centerOfMass);
    body.setWorldTransform(target);
    // A kinematic body keeps its previous pose as the start of the sweep, so Bullet
    // gives it the velocity that covers the move in one step.
    if (!_kinematic) body.setInterpolationWorldTransform(target);
    _hasMovePosition = _hasMoveRotation = false;
  }
  if (!_kinematic) {
    // The pose may have changed since the last step, and the angular step below needs the inverse
    // inertia for the present orientation.
    body.updateInertiaTensor();
    const vec3 v = _added.StepVelocity(FromBullet(body.getLinearVelocity()), 1.0f / _mass,
                                       _useGravity ? gravity : vec3(0.0f), _drag, deltaTime);
    body.setLinearVelocity(ToBullet(v * LinearFactor(_constraints)));
    const vec3 w = _added.StepAngularVelocity(FromBullet(body.getAngularVelocity()),
                                              FromBullet(body.getInvInertiaTensorWorld()), _angularDrag, deltaTime);
    body.setAngularVelocity(ToBullet(ClampLength(w * AngularFactor(_constraints), _maxAngularVelocity)));
  }
  // Cleared for kinematic bodies too, so forces added meanwhile do not burst out when the body
  // becomes dynamic.
  _added.Clear();
}

void RigidBody::FinishStep() {
  if (!_kinematic) {
    // Contacts can raise the spin during the step, so the limit is applied again afterwards.
    _body->setAngularVelocity(ToBullet(ClampLength(FromBullet(_body->getAngularVelocity()), _maxAngularVelocity)));
  }
  Transform& transform = GetTransform();
  transform.SetPositionAndRotation(GetPosition(), GetRotation());
  // Without this, the body's own write would look like a move by the user and be applied again at
  // the next step.
  transform.ClearChanged();
}

// localPoint is in the compound's frame, whose origin is the centre of mass. The result is null
// only when the body has no solid colliders.
Collider* RigidBody::ChildCollider(int index, vec3 localPoint) const {
  const int count = static_cast<int>(_solidColliders.size());
  if (count == 0) return nullptr;
  if (count == 1) return _solidColliders.front();
  if (index >= 0 && index < count && !_solidColliders[index]->HasTriangles()) return _solidColliders[index];
  // The index is unknown or names a triangle: take the child whose bounds are nearest.
  Collider* nearest = nullptr;
  float best = 0.0f;
  for (int i = 0; i < count && i < _compound->getNumChildShapes(); ++i) {
    btVector3 min, max;
    _compound->getChildShape(i)->getAabb(_compound->getChildTransform(i), min, max);
    const vec3 p = localPoint;
    const vec3 closest = glm::clamp(p, FromBullet(min), FromBullet(max));
    // Squared distance from the point to the child's box, 0 when inside. For a box from -1 to 1
    // and the point (3, 0, 0), the closest point is (1, 0, 0) and the result is 4. On a tie the
    // earlier child stays.
    const float distance = glm::dot(p - closest, p - closest);
    if (!nearest || distance < best) {
      nearest = _solidColliders[i];
      best = distance;
    }
  }
  return nearest;
}

// Children may be on different layers while Bullet sees one object, so the body answers for their
// union. Without solid colliders the result is 0.
std::uint32_t RigidBody::SolidLayerBits() const {
  std::uint32_t bits = 0;
  for (const Collider* collider : _solidColliders) bits |= collider->LayerBit();
  return bits;
}

}  // namespace engine
