/*
 * Moves two slider layers to a value, by jump or by tween, and scales the bar in and out. The
 * stored value changes at once, so GetValue reports the target while a slider is still on its way.
 * Value tweens are tagged with their slider and scale tweens are found by the transform, so a
 * value change and a show or hide can run side by side.
 */
#include "game/toolkit/InGameLinearAbstractProgressBar.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace TalvoGames {

void InGameLinearAbstractProgressBar::Awake() {
  if (_hideAtStart) Hide(true);
  if (_backSlider) _backSlider->GetSceneObject().SetActive(!_useOneLayer);
  SetValueImmediately(_currentValue);
}

void InGameLinearAbstractProgressBar::SetValueImmediately(float value) {
  _currentValue = std::clamp(value, 0.0f, 1.0f);
  Jump(_backSlider, _currentValue);
  Jump(_frontSlider, _currentValue);
}

void InGameLinearAbstractProgressBar::SetValue(float value) {
  // Gain or loss is judged against the last target, not against where a slider stands
  // mid-animation. From 0.2 to 0.6 with the default speed and delay, the rear layer jumps to 0.6
  // while the front one waits 0.4 s and then slides for 0.4 s.
  const float current = _currentValue;
  // The sliders take the value as given; their own 0..1 range bounds it.
  if (_useOneLayer) {
    Animate(_frontSlider, value, 0.0f);
  } else if (current < value) {
    Jump(_backSlider, value);
    Animate(_frontSlider, value, _backSliderDelay);
  } else {
    Jump(_frontSlider, value);
    Animate(_backSlider, value, _backSliderDelay);
  }
  _currentValue = std::clamp(value, 0.0f, 1.0f);
}

void InGameLinearAbstractProgressBar::Jump(const engine::Ref<engine::Slider>& slider, float value) {
  if (!slider) return;
  // A tween left running would overwrite the new value on its next step.
  GetScene().GetSystem<engine::TweenSystem>().KillTweensOf(*slider);
  slider->SetValue(value);
}

void InGameLinearAbstractProgressBar::Animate(const engine::Ref<engine::Slider>& slider, float value, float delay) {
  if (!slider) return;
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  tweens.KillTweensOf(*slider);
  const engine::Ref<engine::Slider> target = slider;
  tweens
      .To<float>([target] { return target ? target->GetValue() : 0.0f; },
                 [target](float v) {
                   if (target) target->SetValue(v);
                 },
                 value, _fillSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .SetTarget(*slider);
}

engine::Tween InGameLinearAbstractProgressBar::Show() {
  GetSceneObject().SetActive(true);
  // A hide still running would switch the bar off when it ends.
  GetScene().GetSystem<engine::TweenSystem>().KillTweensOf(GetTransform());
  return engine::DOScale(GetTransform(), 1.0f, _showDuration).SetEase(engine::Ease::OutBack);
}

engine::Tween InGameLinearAbstractProgressBar::Hide(bool withoutAnimation) {
  GetScene().GetSystem<engine::TweenSystem>().KillTweensOf(GetTransform());
  if (withoutAnimation) {
    GetSceneObject().SetActive(false);
    // Zero scale matches the end of an animated hide, so the next Show grows from nothing.
    GetTransform().SetLocalScale(engine::vec3(0.0f));
    return engine::Tween();
  }
  const engine::Ref<engine::SceneObject> object = &GetSceneObject();
  return engine::DOScale(GetTransform(), 0.0f, _showDuration).OnComplete([object] {
    if (object) object->SetActive(false);
  });
}

}  // namespace TalvoGames
