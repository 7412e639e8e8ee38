#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/toolkit/AbstractProgressBar.h"

namespace TalvoGames {

// A ring bar in the game world: a sprite whose material (the Ring shader) cuts away
// an arc of (1 - value) * 360 degrees through its "_Arc2" property, so 360 shows an
// empty ring and 0 a full one. Shown, it rises by a set amount and scales up; hidden,
// it sinks back to where it was created and shrinks to nothing. The bar draws with
// its own copy of the sprite's material, so bars never share the arc.
class InGameRadialAbstractProgressBar : public AbstractProgressBar {
 public:
  // Property id of the material's float "_Arc2", degrees of arc cut away (0..360).
  static int Arc2PropertyIn();

  // The ring sprite.
  void SetProgressBar(engine::Ref<engine::Renderer> progressBar) { _progressBar = progressBar; }
  // Speed of animated changes, degrees of arc per second.
  void SetFillSpeed(float fillSpeed) { _fillSpeed = fillSpeed; }
  // How far the bar rises along world up when shown, scene units.
  void SetMoveUpAmount(float amount) { _moveUpAmount = amount; }
  // Uniform scale of the bar when shown.
  void SetScaleUpFactor(float factor) { _scaleUpFactor = factor; }
  // Duration of the show and hide tweens, seconds.
  void SetShowDuration(float duration) { _showDuration = duration; }
  // Hide without animation at creation instead of showing.
  void SetHideAtStart(bool hideAtStart) { _hideAtStart = hideAtStart; }

  // The bar's own material (nullptr before creation or without a sprite material).
  const std::shared_ptr<engine::Material>& GetProgressBarMaterial() const { return _progressBarMaterial; }

  void SetValue(float value) override;
  void SetValueImmediately(float value) override;
  float GetValue() const override { return _currentValue; }
  // Switches the bar on, then rises and scales up together with an OutBack ease.
  engine::Tween Show() override;
  // Sinks back and shrinks to 0 together with an InBack ease, then switches off.
  engine::Tween Hide(bool withoutAnimation = false) override;
  void Reset() override { SetValueImmediately(0.0f); }

  void Awake() override;

 private:
  static float ArcOf(float value) { return (1.0f - value) * 360.0f; }

  engine::Ref<engine::Renderer> _progressBar;
  float _fillSpeed = 360.0f;
  float _moveUpAmount = 1.0f;
  float _scaleUpFactor = 1.0f;
  float _showDuration = 0.15f;
  bool _hideAtStart = false;
  float _currentValue = 0.0f;
  std::shared_ptr<engine::Material> _progressBarMaterial;
  engine::vec3 _initialLocalPosition{0.0f};
};

}  // namespace TalvoGames
