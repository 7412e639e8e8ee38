#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Makes a result popup arrive instead of blinking in: whenever its object becomes
// active the backdrop fades in, the panel springs from 70 % to full size, and the
// rays behind the trophy (if any) turn slowly.
class PopupAppearAnimation : public engine::Component {
 public:
  static constexpr float PanelSeconds = 0.35f;
  static constexpr float BackdropSeconds = 0.25f;
  // Seconds per turn of the rays.
  static constexpr float RaysTurnSeconds = 14.0f;

  // The parts it animates (any may be empty).
  void SetParts(engine::Ref<engine::Image> backdrop, engine::Ref<engine::RectTransform> panel,
                engine::Ref<engine::RectTransform> rays);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Image> _backdrop;
  engine::Ref<engine::RectTransform> _panel;
  engine::Ref<engine::RectTransform> _rays;
  float _backdropAlpha = 1.0f;
};
