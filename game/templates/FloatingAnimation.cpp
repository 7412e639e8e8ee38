/*
 * Starts one relative, endlessly looping yoyo tween; the defaults move 1 unit along local z in 0.6
 * s, then back.
 */
#include "game/templates/FloatingAnimation.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTypes.h"

void FloatingAnimation::Start() {
  engine::DOLocalMove(GetTransform(), _direction * _moveAmount, _stepDuration)
      .SetRelative(true)
      .SetEase(_easeType)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
