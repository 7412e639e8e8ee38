/*
 * Runs a popup's entrance on activation and undoes it on deactivation. SetParts stores the parts
 * and reads the backdrop's resting alpha; OnEnable sets the start values and tweens towards the
 * resting ones. OnDisable kills those tweens and restores alpha and scale.
 */
#include "game/hud/PopupAppearAnimation.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"

void PopupAppearAnimation::SetParts(engine::Ref<engine::Image> backdrop, engine::Ref<engine::RectTransform> panel,
                                    engine::Ref<engine::RectTransform> rays) {
  _backdrop = backdrop;
  _panel = panel;
  _rays = rays;
  // The alpha at this moment becomes the fade's end value, so set the image's colour first: with
  // 0.6 here, an opening fades from 0 to 0.6.
  if (engine::Image* image = _backdrop.Get()) _backdropAlpha = image->GetAlpha();
}

void PopupAppearAnimation::OnEnable() {
  // Unscaled: a slowed game still shows its popup at the normal pace.
  if (engine::Image* backdrop = _backdrop.Get()) {
    backdrop->SetAlpha(0.0f);
    engine::DOFade(*backdrop, _backdropAlpha, BackdropSeconds).SetUpdate(true);
  }
  if (engine::RectTransform* panel = _panel.Get()) {
    panel->SetLocalScale(engine::vec3(0.7f, 0.7f, 1.0f));
    engine::DOScale(*panel, engine::vec3(1.0f), PanelSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (engine::RectTransform* rays = _rays.Get()) {
    // A plain rotation to -360 degrees would end where it starts and not move; FastBeyond360 makes
    // the full turn.
    engine::DOLocalRotate(rays->GetTransform(), engine::vec3(0.0f, 0.0f, -360.0f), RaysTurnSeconds,
                          engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetUpdate(true);
  }
}

void PopupAppearAnimation::OnDisable() {
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  if (engine::Image* backdrop = _backdrop.Get()) {
    // Kill first, or a running fade could overwrite the restored alpha.
    tweens.KillTweensOf(*backdrop);
    backdrop->SetAlpha(_backdropAlpha);
  }
  if (engine::RectTransform* panel = _panel.Get()) {
    tweens.KillTweensOf(panel->GetTransform());
    panel->SetLocalScale(engine::vec3(1.0f));
  }
  if (engine::RectTransform* rays = _rays.Get()) tweens.KillTweensOf(rays->GetTransform());
}
