#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

// Adds a constant force to the body on the same object every physics step: a custom
// gravity on top of, or instead of, the world's (as the body is set up), or any
// other steady push.
class CustomGravity : public engine::Component {
 public:
  // The force, in the units of its mode (default a downward acceleration of 9.81).
  engine::vec3 force{0.0f, -9.81f, 0.0f};
  engine::ForceMode forceMode = engine::ForceMode::Acceleration;

  // The body pushed (the one on the same object, fetched at creation).
  engine::RigidBody* Body() const { return _body.Get(); }
  // Changes only the y part of the force.
  void SetYGravity(float yGravity) { force.y = yGravity; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::RigidBody> _body;
};
