/*
 * Flips one quaternion's sign when needed, since q and -q are the same rotation.
 */
#include "game/templates/ShortestRotation.h"

#include <glm/gtc/quaternion.hpp>

engine::quat ShortestRotation::Between(engine::quat to, engine::quat from) {
  if (glm::dot(to, from) < 0.0f) from = -from;
  return to * glm::conjugate(from);
}
