#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/penguin/PenguinData.h"

namespace engine {
class RigidBody;
}
class PenguinMovementController;

// Keeps a penguin's body turned along the road: every physics step a damped angular
// spring turns it toward the orientation whose forward is the road's forward and
// whose up is the road's up vector.
class RigidbodyKeepUpRight : public engine::Component {
 public:
  // Source of RoadForward and RoadUp; set in the scene.
  void SetMovementController(engine::Ref<PenguinMovementController> controller) { _movementController = controller; }
  // Copies springStrength and springDamper.
  void SetKeepUpRightData(const PenguinData& data);
  // Switches the balancing off (no torque) / on again.
  void StopBalancing() { SetEnabled(false); }
  void ResetBalancing() { SetEnabled(true); }

  // Angular acceleration (world, rad/s²) that turns a body at `rotation` spinning at
  // `angularVelocity` (rad/s) toward `target`.
  static engine::vec3 StabilizingAcceleration(engine::quat rotation, engine::quat target, engine::vec3 angularVelocity,
                                              float springStrength, float springDamper);

  float SpringStrength() const { return _springStrength; }
  float SpringDamper() const { return _springDamper; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void StabilizeBody();

  engine::Ref<PenguinMovementController> _movementController;
  float _springStrength = 25.0f;
  float _springDamper = 1.0f;
  engine::Ref<engine::RigidBody> _rigidBody;
};
