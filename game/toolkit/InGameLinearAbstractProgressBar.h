#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "game/toolkit/AbstractProgressBar.h"

namespace TalvoGames {

// A bar of two stacked sliders (0..1 range): when the value changes, one layer jumps
// to it and the other follows after a short delay, so a gain or a loss stays
// visible for a moment. On a gain the rear layer jumps and the front one follows;
// on a loss the front layer jumps and the rear one follows. With one layer only
// the front slider animates and the rear one is switched off.
class InGameLinearAbstractProgressBar : public AbstractProgressBar {
 public:
  // The rear layer.
  void SetBackSlider(engine::Ref<engine::Slider> slider) { _backSlider = slider; }
  // The front layer.
  void SetFrontSlider(engine::Ref<engine::Slider> slider) { _frontSlider = slider; }
  // Speed of animated changes, slider units per second (1 fills the bar in one second).
  void SetFillSpeed(float fillSpeed) { _fillSpeed = fillSpeed; }
  // Delay before the trailing layer starts to move, seconds.
  void SetBackSliderDelay(float delay) { _backSliderDelay = delay; }
  // Duration of the show and hide scale tweens, seconds.
  void SetShowDuration(float duration) { _showDuration = duration; }
  // Use only the front slider.
  void SetUseOneLayer(bool useOneLayer) { _useOneLayer = useOneLayer; }
  // Hide without animation at creation.
  void SetHideAtStart(bool hideAtStart) { _hideAtStart = hideAtStart; }

  void SetValue(float value) override;
  void SetValueImmediately(float value) override;
  float GetValue() const override { return _currentValue; }
  // Switches the bar on and scales it to 1 with an OutBack ease.
  engine::Tween Show() override;
  // Scales the bar to 0 (the tween library's default ease) and switches it off at the end.
  engine::Tween Hide(bool withoutAnimation = false) override;
  void Reset() override { SetValueImmediately(0.0f); }

  void Awake() override;

 private:
  // Stops the slider's tweens and sets its value.
  void Jump(const engine::Ref<engine::Slider>& slider, float value);
  // Stops the slider's tweens and moves it to value at the fill speed after delay seconds.
  void Animate(const engine::Ref<engine::Slider>& slider, float value, float delay);

  engine::Ref<engine::Slider> _backSlider;
  engine::Ref<engine::Slider> _frontSlider;
  float _fillSpeed = 1.0f;
  float _backSliderDelay = 0.4f;
  float _showDuration = 0.3f;
  bool _useOneLayer = false;
  bool _hideAtStart = false;
  float _currentValue = 0.0f;
};

}  // namespace TalvoGames
