#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

// A damped angular spring that holds a body's up direction on a chosen axis while
// leaving it free to turn about that axis (a crate that may spin but not tip over).
// Every physics step it adds, independent of mass and inertia, the angular
// acceleration axis x (error angle x spring strength) - angular velocity x damper.
class RigidbodyRotationStabilizer : public engine::Component {
 public:
  // Angular acceleration per radian of error, and the damping factor on the angular velocity.
  void SetSpring(float strength, float damper) {
    _springStrength = strength;
    _springDamper = damper;
  }
  // The axis about which the body may turn freely; its up direction is held on it.
  void SetFreeAxes(engine::vec3 freeAxes) { _freeAxes = freeAxes; }
  // The stabilized body; the one on the same object when not set.
  void SetRigidBody(engine::Ref<engine::RigidBody> body) { _rigidBody = body; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  float _springStrength = 25.0f;
  float _springDamper = 1.0f;
  engine::vec3 _freeAxes{0.0f, 1.0f, 0.0f};
  engine::Ref<engine::RigidBody> _rigidBody;
};
