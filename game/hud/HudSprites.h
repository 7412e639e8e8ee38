#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace engine {
class Log;
}

// The HUD's sprites from content/hud (drawn by scripts/make-hud-sprites.py), with
// the nine-slice borders of the stretchable ones. A missing file logs its name and
// draws as a magenta stand-in; the HUD still works.
struct HudSprites {
  // Fully rounded square (nine-sliced; its corner radius is 64 texels).
  std::shared_ptr<engine::Sprite> rounded;
  // Rounded button face over a darker lip (nine-sliced).
  std::shared_ptr<engine::Sprite> button;
  // Soft black blur for drop shadows (nine-sliced).
  std::shared_ptr<engine::Sprite> shadow;
  std::shared_ptr<engine::Sprite> circle;
  std::shared_ptr<engine::Sprite> ring;
  std::shared_ptr<engine::Sprite> crown;
  std::shared_ptr<engine::Sprite> radarPin;
  std::shared_ptr<engine::Sprite> radarRing;
  std::shared_ptr<engine::Sprite> hand;
  std::shared_ptr<engine::Sprite> trophy;
  std::shared_ptr<engine::Sprite> medal;
  std::shared_ptr<engine::Sprite> vibrateOn;
  std::shared_ptr<engine::Sprite> vibrateOff;
  std::shared_ptr<engine::Sprite> soundOn;
  std::shared_ptr<engine::Sprite> soundOff;
  std::shared_ptr<engine::Sprite> star;
  std::shared_ptr<engine::Sprite> rays;

  // Corner radius of `rounded` in texels.
  static constexpr float RoundedRadius = 64.0f;

  // `drawn` false (a scene that is not drawn): no file is read, and every sprite is a
  // blank stand-in of its own.
  static HudSprites Load(const engine::ContentRoot& content, engine::Log& log, bool drawn = true);
};
