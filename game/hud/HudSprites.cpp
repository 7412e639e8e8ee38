#include "game/hud/HudSprites.h"

#include <string>

#include "engine/render/Texture2D.h"

namespace {

// Reads content/hud/NAME.png, or (for a HUD that is never drawn) names a sprite over
// `blank` without reading the file.
struct SpriteSource {
  const engine::ContentRoot& content;
  engine::Log& log;
  std::shared_ptr<engine::Texture2D> blank;

  std::shared_ptr<engine::Sprite> operator()(const char* name) const {
    if (blank) return std::make_shared<engine::Sprite>(blank, engine::vec4(0.0f, 0.0f, 1.0f, 1.0f), name);
    return engine::Sprite::Load(content, std::string("hud/") + name + ".png", log);
  }
};

}  // namespace

HudSprites HudSprites::Load(const engine::ContentRoot& content, engine::Log& log, bool drawn) {
  // Only the overlay renderer reads a sprite's texels and size: a HUD that is not
  // drawn gets sprites of its own each, all over one blank texel.
  const SpriteSource load{content, log, drawn ? nullptr : engine::Texture2D::Solid(1, 1, engine::vec4(1.0f))};
  HudSprites sprites;
  sprites.rounded = load("rounded");
  sprites.rounded->SetBorder(engine::vec4(RoundedRadius));
  sprites.button = load("button");
  // The lip adds 16 texels under the face.
  sprites.button->SetBorder(engine::vec4(RoundedRadius, RoundedRadius + 16.0f, RoundedRadius, RoundedRadius));
  sprites.shadow = load("shadow");
  sprites.shadow->SetBorder(engine::vec4(64.0f));
  sprites.circle = load("circle");
  sprites.ring = load("ring");
  sprites.crown = load("crown");
  sprites.radarPin = load("radar_pin");
  sprites.radarRing = load("radar_ring");
  sprites.hand = load("hand");
  sprites.trophy = load("trophy");
  sprites.medal = load("medal");
  sprites.vibrateOn = load("vibrate_on");
  sprites.vibrateOff = load("vibrate_off");
  sprites.soundOn = load("sound_on");
  sprites.soundOff = load("sound_off");
  sprites.star = load("star");
  sprites.rays = load("rays");
  return sprites;
}
