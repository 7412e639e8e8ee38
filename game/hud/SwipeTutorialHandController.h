#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

// The tutorial hand: before its first frame it swipes once left and back, right and
// back, down and back, up and back (1 second each way, 8 seconds in all).
class SwipeTutorialHandController : public engine::Component {
 public:
  // Seconds of one way of one step.
  static constexpr float StepSeconds = 1.0f;

  // Ease of every step (authored).
  void SetEase(engine::Ease ease) { _easeType = ease; }
  // How far the hand moves each way, canvas units (default 300).
  void SetOffset(float offset) { _offset = offset; }

  void Start() override;

  // The hand's start point (its anchored position before the first frame).
  engine::vec2 GetInitialPos() const { return _initialPos; }
  const engine::Sequence& GetMoveSequence() const { return _moveSequence; }

 private:
  engine::Ease _easeType = engine::Ease::InOutQuad;
  engine::vec2 _initialPos{0.0f};
  float _offset = 300.0f;
  engine::Ref<engine::RectTransform> _rect;
  engine::Sequence _moveSequence;
};
