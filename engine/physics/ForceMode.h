#pragma once

namespace engine {

// How RigidBody::AddForce / AddTorque read their vector.
enum class ForceMode {
  // A force (mass · units/s²), applied over the step: Δv = F / m · Δt.
  Force,
  // An acceleration (units/s²) independent of mass, applied over the step: Δv = a · Δt.
  Acceleration,
  // An impulse (mass · units/s), applied at once: Δv = J / m.
  Impulse,
  // A velocity change (units/s) independent of mass, applied at once: Δv = v.
  VelocityChange,
};

}  // namespace engine
