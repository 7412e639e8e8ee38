#pragma once

#include <span>

#include "engine/physics/RaycastHit.h"

// Helpers over ray cast results.
class PhysicsExtensions {
 public:
  PhysicsExtensions() = delete;

  // The hit with the smallest distance among the first count entries (ties keep the
  // earlier hit); the first entry when count is 1 or less. A count beyond the array
  // is cut to its length; an empty array gives a hit without collider.
  static engine::RaycastHit GetClosestHit(std::span<const engine::RaycastHit> hits, int count);
};
