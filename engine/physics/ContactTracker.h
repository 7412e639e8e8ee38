#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class CollisionRules;

// Finds the contacts and trigger overlaps of one physics step in Bullet's contact
// manifolds, keeps which pairs touched in the step before, and delivers the pairs
// that began touching: trigger entries first, then contact begins, each sorted by the
// colliders' world order. Reuses its buffers, so a steady step allocates nothing.
class ContactTracker {
 public:
  ContactTracker() = default;
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  // Reads the manifolds after a step and keeps the pairs that began in it.
  void Collect(btDispatcher& dispatcher, const CollisionRules& rules);
  // Calls OnTriggerEnter / OnCollisionEnter for the pairs Collect kept, then forgets them.
  void Deliver();
  // Forgets that a collider touched anything (it left the world).
  void Forget(std::uint32_t serial);

 private:
  struct PairRecord {
    Collider* first = nullptr;  // lower world order
    Collider* second = nullptr;
    std::uint64_t key = 0;
    bool touching = false;  // overlapping or pushed this step (not only near)
    vec3 impulseOnFirst{0.0f};
    int pointCount = 0;
    std::array<ContactPoint, Collision::kMaxContacts> points{};  // as seen from `first`
  };

  PairRecord& FindOrAdd(std::vector<PairRecord>& records, Collider& a, Collider& b, bool& swapped);
  // Sorts the records, keeps the ones whose key was not touching before and remembers
  // all keys as touching.
  static void KeepBegun(std::vector<PairRecord>& records, std::vector<std::uint64_t>& touching,
                        std::vector<std::uint64_t>& scratch);
  static void DeliverTrigger(Collider& receiver, Collider& other);
  static void DeliverContact(Collider& receiver, const Collision& collision);
  // Fills in the collider, body and object that a collision is with.
  static void DescribeOther(Collision& collision, Collider& other);

  std::vector<PairRecord> _contacts;
  std::vector<PairRecord> _triggers;
  std::vector<std::uint64_t> _touchingContacts;
  std::vector<std::uint64_t> _touchingTriggers;
  std::vector<std::uint64_t> _scratch;
};

}  // namespace engine
