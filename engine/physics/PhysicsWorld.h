#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneSystem.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class PhysicsDispatcher;
class RigidBody;

// The scene's rigid-body world (scene.GetSystem<PhysicsWorld>(), created on first
// use). It advances one fixed step in the frame loop's physics step, then delivers
// the trigger entries and contact begins of that step, in the order the colliders
// first joined the world. Ray casts see the world as the last step (or a direct
// SetPosition / SetRotation of a body) left it.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // Whether ray casts hit trigger colliders (default true).
  bool queriesHitTriggers = true;

  // Acceleration of gravity, units per second squared (default (0, -9.81, 0)).
  vec3 GetGravity() const { return _gravity; }
  void SetGravity(vec3 gravity);

  // Layer matrix: whether colliders on two layers (numbers 0..31) pass through each
  // other. Every pair collides by default.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Makes two colliders pass through each other (or collide again).
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Casts a ray and writes the nearest hits, nearest first, one per collider, into
  // `results` (at most `capacity`); returns how many were written. Only colliders whose
  // object's layer is in `layerMask` count. Allocates nothing. A zero, NaN or infinite
  // direction, or a NaN, infinite or negative maxDistance, finds nothing.
  int Raycast(vec3 origin, vec3 direction, float maxDistance, RaycastHit* results, int capacity,
              std::uint32_t layerMask = Layers::All);
  int Raycast(vec3 origin, vec3 direction, float maxDistance, std::span<RaycastHit> results,
              std::uint32_t layerMask = Layers::All);
  // The nearest hit only; false (hit untouched) when nothing is hit.
  bool Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask = Layers::All);

  // Number of colliders and bodies in the world.
  int ColliderCount() const { return static_cast<int>(_colliders.size()); }
  int BodyCount() const { return static_cast<int>(_bodies.size()); }

  // One fixed step of `fixedDeltaTime` seconds: transforms moved since the last step
  // move their bodies and colliders, collected forces take effect, Bullet steps, and
  // the transforms follow the bodies.
  void AdvancePhysics(float fixedDeltaTime) override;
  // Trigger entries, then contact begins, of the step just taken.
  void DeliverPhysicsEvents() override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class ContactTracker;
  friend class RaycastQuery;

  // Registration, called by the components as they become active or inactive.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);

  // Puts a registered collider into the Bullet world as its attachment says.
  void Place(Collider& collider);
  void Unplace(Collider& collider);
  void SyncCollider(Collider& collider);
  void UpdateFollowers();
  RigidBody* FindAttachedBody(const Collider& collider) const;
  // Drops cached contacts of an object so the filters are asked again.
  void ResetPairs(btCollisionObject& object);
  // The same for the Bullet object that carries a collider (its body's, for a child).
  void ResetPairs(Collider& collider);
  void ResetAllPairs();
  void UpdateAabb(btCollisionObject& object);

  const CollisionRules& GetRules() const { return _rules; }

  Scene& _scene;
  vec3 _gravity{0.0f, -9.81f, 0.0f};
  CollisionRules _rules;
  std::uint32_t _nextSerial = 1;
  std::vector<RigidBody*> _bodies;
  std::vector<Collider*> _colliders;
  ContactTracker _tracker;

  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<PhysicsDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btOverlapFilterCallback> _pairFilter;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
};

}  // namespace engine
