#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

// Small helpers that lay out the HUD's elements in canvas units (1080 x 1920
// reference, y up). Decorations do not catch the pointer; buttons do.
class HudWidgets {
 public:
  // The HUD's palette.
  static constexpr engine::vec4 Ink{0.12f, 0.16f, 0.3f, 1.0f};
  static constexpr engine::vec4 Navy{0.08f, 0.13f, 0.28f, 0.72f};
  static constexpr engine::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::vec4 Gold{1.0f, 0.76f, 0.18f, 1.0f};
  static constexpr engine::vec4 Green{0.28f, 0.78f, 0.36f, 1.0f};
  static constexpr engine::vec4 Orange{1.0f, 0.55f, 0.2f, 1.0f};

  // An object with a RectTransform under `parent`: anchors, pivot, anchored position, size delta.
  static engine::RectTransform& Rect(engine::SceneObject& parent, const std::string& name, engine::vec2 anchorMin,
                                     engine::vec2 anchorMax, engine::vec2 pivot, engine::vec2 position,
                                     engine::vec2 size);
  // A rectangle of `size` centred on `position` relative to the parent's centre.
  static engine::RectTransform& Centered(engine::SceneObject& parent, const std::string& name, engine::vec2 position,
                                         engine::vec2 size);
  // Fills the parent.
  static engine::RectTransform& Stretch(engine::SceneObject& parent, const std::string& name);

  // An image on `rect`'s object; `cornerRadius` > 0 nine-slices a rounded sprite to that radius.
  static engine::Image& Picture(engine::RectTransform& rect, std::shared_ptr<const engine::Sprite> sprite,
                                engine::vec4 color, float cornerRadius = 0.0f, float spriteRadius = 64.0f);
  // A label on `rect`'s object (DejaVu Sans, bold when asked).
  static engine::TextLabel& Label(engine::RectTransform& rect, const std::string& text, float fontSize,
                                  engine::vec4 color, bool bold);
  // A label with a soft dark copy a few units below it, readable over snow.
  static engine::TextLabel& ShadowedLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                                          float fontSize, engine::vec2 position, engine::vec2 size);
  // A button: shadow, tinted face (nine-sliced) and a bold white caption.
  static engine::Button& PushButton(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                    std::shared_ptr<const engine::Sprite> face,
                                    std::shared_ptr<const engine::Sprite> shadow, engine::vec4 color,
                                    engine::vec2 position, engine::vec2 size);
};
