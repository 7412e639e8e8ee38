#include "game/hud/LevelProgressController.h"

#include "engine/tween/UiTweens.h"

void LevelProgressController::Reset() {
  _slideTween.Kill();
  _slideTween = engine::Tween();
  if (engine::Slider* slider = _levelSlider.Get()) slider->SetValue(0.0f);
}

float LevelProgressController::GetProgress() {
  const engine::Slider* slider = _levelSlider.Get();
  return slider ? slider->GetValue() : 0.0f;
}

void LevelProgressController::SetProgress(float progress, bool isWithAnimation) {
  engine::Slider* slider = _levelSlider.Get();
  if (!slider) return;
  if (!isWithAnimation) {
    // A slide still running would carry the bar back to its old end value (a bot's
    // bar reset to 0 at a level load crept back up to where the last race left it);
    // it is paused, and the next animated set plays it again from here.
    if (_slideTween.IsPlaying()) _slideTween.Pause();
    slider->SetValue(progress);
    return;
  }
  // The tween reads inactive once killed (Reset, or its slider destroyed); a new one is made then.
  if (!_slideTween.IsActive()) {
    _slideTween = engine::DOValue(*slider, progress, SlideDuration).SetAutoKill(false);
    return;
  }
  _slideTween.Play();
  _slideTween.ChangeValues(slider->GetValue(), progress, SlideDuration);
}
