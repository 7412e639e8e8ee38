/*
 * Writes the counter's text, then pops the label with one tween that is kept alive and replayed on
 * later changes.
 */
#include "game/templates/ScoreUIController.h"

#include "engine/tween/TweenTypes.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

void ScoreUIController::SetText(const std::string& scoreText) {
  if (!_scoreText) return;
  _scoreText->SetText(scoreText);
  Pop();
}

void ScoreUIController::Pop() {
  constexpr float Duration = 0.2f;
  if (_scaleTween.IsActive()) {
    // Made once and reused: rewound to the start rather than stacked.
    _scaleTween.ChangeValues(InitialScale, TargetScale, Duration);
    _scaleTween.Restart();
    return;
  }
  // Two yoyo loops make one pop, up and back; with auto-kill off the finished tween survives, so
  // the branch above can replay it.
  _scaleTween = engine::DOScale(_scoreText->GetRectTransform(), TargetScale, Duration)
                    .SetEase(engine::Ease::OutQuad)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .SetAutoKill(false);
}
