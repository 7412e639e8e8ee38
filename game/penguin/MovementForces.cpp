#include "game/penguin/MovementForces.h"

#include <cmath>

namespace {

using engine::vec3;

// Velocity change that brings component `c` back to length `limit` when it is longer.
vec3 LimitChange(vec3 c, float limit) {
  const float squared = glm::dot(c, c);
  if (squared > limit * limit) return c * (limit / std::sqrt(squared)) - c;
  return vec3(0.0f);
}

}  // namespace

MovementForces MovementForces::Compute(const Input& in) {
  namespace Math = engine::Math;
  MovementForces out;
  const vec3 v = in.velocity;
  const vec3 forward = in.roadForward;
  const vec3 right = in.roadRight;
  const Surface& s = in.surface;

  if (in.shouldMove) {
    // Steering: a slide to the right pushes along -right, which is to the right of travel.
    out.velocityChange += -right * in.deltaSlide / in.deltaTime;
    if (!in.onIce) out.velocityChange += -SnowSidewaysLoss * Math::Project(v, right);
    out.velocityChange += LimitChange(Math::Project(v, right), s.maxHorizontalVelocity);

    out.acceleration += s.forwardAcceleration * forward;
    if (!in.onIce) out.velocityChange += -SnowForwardLoss * Math::Project(v, forward);
    out.velocityChange += LimitChange(Math::Project(v, forward), s.maxForwardVelocity);
  } else {
    if (in.inGround) out.velocityChange += -s.slowDownDragZ * Math::Project(v, forward);
    out.velocityChange += -s.slowDownDragX * Math::Project(v, right);
  }

  const vec3 diagonal = Math::Normalized(forward + right);
  out.velocityChange += LimitChange(Math::Project(v, diagonal), MaxDiagonalVelocity);
  return out;
}
