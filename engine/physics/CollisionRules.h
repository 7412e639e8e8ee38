#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/math/Math.h"

class btCollisionObject;

namespace engine {

class Collider;

// Which pairs may touch: the layer matrix, ignored collider pairs, and the fixed rules
// (two static colliders never meet, nor two parts of one body; solid pairs need a
// body that is not kinematic, triggers need a body on either side).
class CollisionRules {
 public:
  CollisionRules() { _layerMasks.fill(0xFFFFFFFFu); }

  // Layer matrix, layers 0..31 (numbers outside are ignored).
  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  // Ignored pairs, by the colliders' world serial numbers.
  void SetPairIgnored(std::uint32_t serialA, std::uint32_t serialB, bool ignored);
  bool IsPairIgnored(std::uint32_t serialA, std::uint32_t serialB) const;
  // Drops every ignored pair that names this serial.
  void ForgetSerial(std::uint32_t serial);

  // Layers and ignored pairs of two colliders.
  bool CollidersInteract(const Collider& a, const Collider& b) const;
  // Whether Bullet should keep a broadphase pair of two objects at all.
  bool ObjectsMayPair(const btCollisionObject& a, const btCollisionObject& b) const;
  // Whether two objects touch this step (asked every step).
  bool ObjectsCollide(const btCollisionObject& a, const btCollisionObject& b) const;
  // The collider of a Bullet object; for a body, its compound child `index` (or the
  // child nearest `localPoint`, in the object's frame, when the index is unknown).
  static Collider* ResolveCollider(const btCollisionObject& object, int index, vec3 localPoint);

 private:
  struct Side;
  static bool Describe(const btCollisionObject& object, Side& side);

  std::array<std::uint32_t, 32> _layerMasks;
  std::unordered_set<std::uint64_t> _ignoredPairs;
};

}  // namespace engine
