#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

// A constant spin about an axis in the object's own space, at
// -(anglePerSecond x speedFactor) degrees per second (the minus makes a positive
// speed turn clockwise seen from the axis's tip). Still until speedFactor is set.
class Rotator : public engine::Component {
 public:
  // Multiplies the spin; 0 stands still.
  float speedFactor = 0.0f;

  void SetRotationAnglePerSecond(float degreesPerSecond) { _rotationAnglePerSecond = degreesPerSecond; }
  void SetAxis(engine::vec3 axis) { _axis = axis; }

  void Update() override;

 private:
  float _rotationAnglePerSecond = 1.0f;
  engine::vec3 _axis{0.0f, 1.0f, 0.0f};
};
