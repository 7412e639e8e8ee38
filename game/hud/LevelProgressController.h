#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/hud/IProgressBar.h"

// One racer's progress bar: a slider 0..1 that jumps to a value or slides to it over
// 0.5 seconds. The slide reuses one tween for the bar's life, restarted from wherever
// the bar is, so a new value never makes the bar jump back; a jump stops a running slide.
class LevelProgressController : public engine::Component, public IProgressBar {
 public:
  // Seconds an animated set takes.
  static constexpr float SlideDuration = 0.5f;

  // The bar's slider (set in the scene).
  void SetLevelSlider(engine::Ref<engine::Slider> slider) { _levelSlider = slider; }
  engine::Slider* GetLevelSlider() const { return _levelSlider.Get(); }

  void Reset() override;
  float GetProgress() override;
  void SetProgress(float progress, bool isWithAnimation) override;

 private:
  engine::Ref<engine::Slider> _levelSlider;
  // Kept alive after it completes so later sets replay it.
  engine::Tween _slideTween;
};
