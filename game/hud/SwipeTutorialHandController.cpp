#include "game/hud/SwipeTutorialHandController.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"

void SwipeTutorialHandController::Start() {
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  _rect = rect;
  if (!rect) return;
  // Read from the anchored position the steps move, so the hand starts where it is
  // drawn at any screen size (its world position is in screen pixels, not canvas units).
  _initialPos = rect->GetAnchoredPosition();
  const auto step = [this, rect](bool horizontal, float to) {
    engine::Tween tween =
        horizontal ? engine::DOAnchorPosX(*rect, to, StepSeconds) : engine::DOAnchorPosY(*rect, to, StepSeconds);
    return tween.SetEase(_easeType).SetLoops(2, engine::LoopType::Yoyo);
  };
  _moveSequence = GetScene().GetSystem<engine::TweenSystem>().CreateSequence();
  _moveSequence.Append(step(true, _initialPos.x - _offset))
      .Append(step(true, _initialPos.x + _offset))
      .Append(step(false, _initialPos.y - _offset))
      .Append(step(false, _initialPos.y + _offset));
}
