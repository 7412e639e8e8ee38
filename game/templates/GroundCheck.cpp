/*
 * Casts a short ray downward and searches its hits for one that belongs to something other than
 * the body itself.
 */
#include "game/templates/GroundCheck.h"

#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

bool GroundCheck::IsGrounded(engine::RigidBody& body, float groundedLength, std::uint32_t layerMask) {
  constexpr float StartBelow = 0.9f;
  // With the body at y = 1 and a length of 0.3, the line runs from y = 0.1 down to y = -0.2.
  const engine::vec3 start = body.GetPosition() - engine::Math::Up * StartBelow;
  // At most eight hits are examined, the body's own included.
  std::array<engine::RaycastHit, 8> hits;
  const int count = body.GetScene().GetSystem<engine::PhysicsWorld>().Raycast(start, -engine::Math::Up, groundedLength,
                                                                              hits, layerMask);
  // The line starts inside a body taller than 1.8 units; its own colliders do not count.
  for (int i = 0; i < count; ++i)
    if (hits[static_cast<std::size_t>(i)].rigidBody != &body) return true;
  return false;
}
