/*
 * Picks the nearest hit from a result buffer by a linear scan over its filled part.
 */
#include "game/templates/PhysicsExtensions.h"

engine::RaycastHit PhysicsExtensions::GetClosestHit(std::span<const engine::RaycastHit> hits, int count) {
  if (hits.empty()) return engine::RaycastHit{};
  // A count of 0 or less yields the full length here, but the count > 1 test below then skips the
  // scan.
  const std::size_t last = count > 0 && static_cast<std::size_t>(count) < hits.size() ? count : hits.size();
  std::size_t best = 0;
  if (hits.size() > 1 && count > 1)
    for (std::size_t i = 1; i < last; ++i)
      if (hits[i].distance < hits[best].distance) best = i;
  return hits[best];
}
