#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Log;
class PhysicsWorld;
class RigidBody;

// Base of the collider components. A collider takes part in physics while it is
// enabled and its object is active. It belongs to the nearest RigidBody on its own
// object or a parent object; without one it is static. Changes to the public fields
// (and to the object's layer, pose or scale) take effect at the next physics step.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports entering colliders (OnTriggerEnter) and never pushes bodies.
  bool isTrigger = false;
  // Offset of the shape from the object's origin, in the object's local units.
  vec3 center{0.0f};
  // Friction coefficient (Bullet multiplies the two sides'); a body uses the value of
  // its first solid collider. Read when the shape is (re)built.
  float friction = 0.6f;
  // Restitution 0..1; a body uses the value of its first solid collider. Read when the
  // shape is (re)built.
  float bounciness = 0.0f;

  // The body this collider belongs to in the world, or nullptr when static or not in the world.
  RigidBody* GetAttachedRigidBody() const { return _body; }
  // True while the collider is in the physics world with a valid shape.
  bool IsInWorld() const { return _placement != Placement::None; }

 protected:
  // The fields that decide the shape; a change rebuilds it.
  struct ShapeKey {
    vec4 size{0.0f};
    const void* source = nullptr;
    std::uint64_t version = 0;
    bool operator==(const ShapeKey& other) const {
      return size == other.size && source == other.source && version == other.version;
    }
  };

  // The shape at the given lossy scale of the object, in the collider's frame
  // (centre offset excluded); nullptr when the fields make no valid shape (logged).
  virtual std::unique_ptr<btCollisionShape> CreateShape(vec3 scale, Log& log) = 0;
  virtual ShapeKey GetShapeKey() const = 0;
  // Texture coordinate at a point of a triangle, in the shape's frame; (0, 0) for
  // shapes without UVs.
  virtual vec2 TextureCoordAt(int /*triangleIndex*/, vec3 /*shapePoint*/) const { return vec2(0.0f); }
  // True when ray hits report the triangle index (mesh shapes).
  virtual bool HasTriangles() const { return false; }

  void OnEnable() override;
  void OnDisable() override;
  // Takes the collider out of the world now (a derived destructor whose data the shape reads).
  void LeaveWorld();

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class ContactTracker;
  friend class RaycastQuery;
  friend class CollisionRules;

  // How the collider is represented in the Bullet world.
  enum class Placement { None, Static, Child, Follower };

  // Pose of the shape (centre offset and scale included) in world space, from the transforms.
  void GetShapeWorldPose(vec3& position, quat& rotation) const;
  // Pose of the shape relative to the body's origin, from the transforms.
  void GetShapePoseIn(const RigidBody& body, vec3& position, quat& rotation) const;
  // World pose of the Bullet shape as it is now (body pose for children and followers).
  void GetPlacedWorldPose(vec3& position, quat& rotation) const;
  // The layer bit of this collider's object.
  std::uint32_t LayerBit() const;

  PhysicsWorld* _world = nullptr;  // set while registered
  std::uint32_t _serial = 0;       // order of first registration, 1-based
  Placement _placement = Placement::None;
  RigidBody* _body = nullptr;
  std::unique_ptr<btCollisionShape> _shape;
  std::unique_ptr<btCollisionObject> _object;  // static and follower placements
  // Pose of the shape relative to the body origin (child and follower placements).
  vec3 _relativePosition{0.0f};
  quat _relativeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // What the current placement was built from.
  ShapeKey _builtKey;
  vec3 _builtScale{1.0f};
  vec3 _builtCenter{0.0f};
  bool _builtTrigger = false;
  int _builtLayer = 0;
};

}  // namespace engine
