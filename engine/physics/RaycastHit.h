#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;

// One hit of a ray cast. The pointers stay valid until the end of the frame.
struct RaycastHit {
  // World position where the ray met the surface.
  vec3 point{0.0f};
  // Unit surface normal at the hit, facing the ray's origin.
  vec3 normal{0.0f};
  // Distance from the ray's origin to the hit, world units.
  float distance = 0.0f;
  // The collider that was hit.
  Collider* collider = nullptr;
  // The body the collider belongs to, or nullptr for a static collider.
  RigidBody* rigidBody = nullptr;
  // Index of the hit triangle in a mesh collider's index list (three indices per
  // triangle), or -1 for other shapes.
  int triangleIndex = -1;
  // Texture coordinate at the hit, interpolated from a mesh collider's UVs; (0, 0) otherwise.
  vec2 textureCoord{0.0f};
};

}  // namespace engine
