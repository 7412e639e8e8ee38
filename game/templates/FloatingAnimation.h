#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

// An endless back-and-forth float: from its first frame on, the object moves by
// direction x moveAmount from where it stood and back, each way in stepDuration.
class FloatingAnimation : public engine::Component {
 public:
  // Local direction and distance of the float, and the ease and time of each way.
  void SetMotion(engine::vec3 direction, float moveAmount, float stepDuration, engine::Ease easeType) {
    _direction = direction;
    _moveAmount = moveAmount;
    _stepDuration = stepDuration;
    _easeType = easeType;
  }

  void Start() override;

 private:
  engine::vec3 _direction{0.0f, 0.0f, 1.0f};
  engine::Ease _easeType = engine::Ease::InCubic;
  float _moveAmount = 1.0f;
  float _stepDuration = 0.6f;
};
