#pragma once

// Engine-internal (pulls in Bullet headers).

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/math/Math.h"

namespace engine {

// Diagonal inertia tensor (kg · units²) of a compound body of `mass` about its frame's
// origin, the centre of mass: the mass is shared evenly among the children, each
// child adds its own inertia (a box around a concave child) turned into the body
// frame and a parallel-axis term for its offset. A body without children gets the
// inertia of a solid ball of radius 0.5.
vec3 ComputeInertiaTensor(const btCompoundShape& compound, float mass);

}  // namespace engine
