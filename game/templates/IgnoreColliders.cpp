/*
 * Applies the ignore setting to each A-B pair at creation, so the groups must be set before then,
 * and lifts it on destruction if still active.
 */
#include "game/templates/IgnoreColliders.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

void IgnoreColliders::Awake() {
  SetIgnore(true);
}

void IgnoreColliders::OnDestroy() {
  if (_ignoring) SetIgnore(false);
}

void IgnoreColliders::SetIgnore(bool ignore) {
  if (_groupA.empty() || _groupB.empty()) return;
  engine::PhysicsWorld& world = GetScene().GetSystem<engine::PhysicsWorld>();
  for (const auto& a : _groupA)
    for (const auto& b : _groupB)
      if (a && b) world.IgnoreCollision(*a, *b, ignore);
  _ignoring = ignore;
}
