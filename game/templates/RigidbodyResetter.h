#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

// Snapshots every active rigid body on this object and below it at creation (local
// pose) and puts them all back there, at rest, on Reset (a tower of crates rebuilt
// after it was knocked over).
class RigidbodyResetter : public engine::Component {
 public:
  // Restores every recorded body's local position and rotation and zeroes its
  // velocity and angular velocity, in hierarchy order. Destroyed bodies are skipped.
  void Reset();
  int BodyCount() const { return static_cast<int>(_bodies.size()); }

  void Awake() override;

 private:
  std::vector<engine::Ref<engine::RigidBody>> _bodies;
  std::vector<engine::quat> _localRotations;
  std::vector<engine::vec3> _localPositions;
};
