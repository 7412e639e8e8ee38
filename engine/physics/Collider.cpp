/*
 * Ties a collider to its scene's PhysicsWorld and works out where its shape lies. Enabling adds it
 * to the world; disabling, LeaveWorld and destruction take it out again if _world is set. Poses
 * come from the scene transform or, once the shape is placed, from the body or Bullet object that
 * carries it.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // The scene disables components before freeing them; this covers a collider freed
  // while still registered.
  if (_world) _world->RemoveCollider(*this);
  // The world is looked up through the scene because _world may already be null while the serial
  // still has to be forgotten.
  if (_serial != 0) {
    if (PhysicsWorld* world = GetScene().FindSystem<PhysicsWorld>()) world->_rules.ForgetSerial(_serial);
  }
}

void Collider::OnEnable() {
  GetScene().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider::LeaveWorld() {
  if (_world) _world->RemoveCollider(*this);
}

std::uint32_t Collider::LayerBit() const {
  return Layers::Mask(GetSceneObject().GetLayer() & 31);
}

void Collider::GetShapeWorldPose(vec3& position, quat& rotation) const {
  const Transform& transform = GetTransform();
  rotation = transform.GetRotation();
  // The centre is scaled, then rotated, then moved: centre (1,0,0) at scale 2 lies 2 units along
  // the rotated x axis.
  position = transform.GetPosition() + rotation * (center * transform.GetLossyScale());
}

void Collider::GetShapePoseIn(const RigidBody& body, vec3& position, quat& rotation) const {
  vec3 worldPosition;
  quat worldRotation;
  GetShapeWorldPose(worldPosition, worldRotation);
  const Transform& bodyTransform = body.GetTransform();
  const quat inverse = glm::inverse(bodyTransform.GetRotation());
  position = inverse * (worldPosition - bodyTransform.GetPosition());
  rotation = glm::normalize(inverse * worldRotation);
}

void Collider::GetPlacedWorldPose(vec3& position, quat& rotation) const {
  // A shape carried by a body follows the body's pose through the stored offset, not the
  // collider's own transform.
  if ((_placement == Placement::Child || _placement == Placement::Follower) && _body) {
    const quat bodyRotation = _body->GetRotation();
    position = _body->GetPosition() + bodyRotation * _relativePosition;
    rotation = glm::normalize(bodyRotation * _relativeRotation);
    return;
  }
  if (_object) {
    const btTransform& t = _object->getWorldTransform();
    position = FromBullet(t.getOrigin());
    rotation = FromBullet(t.getRotation());
    return;
  }
  GetShapeWorldPose(position, rotation);
}

}  // namespace engine
