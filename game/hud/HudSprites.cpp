#include "game/hud/HudSprites.h"

#include <string>

namespace {

std::shared_ptr<engine::Sprite> Load(const engine::ContentRoot& content, const char* name, engine::Log& log) {
  return engine::Sprite::Load(content, std::string("hud/") + name + ".png", log);
}

}  // namespace

HudSprites HudSprites::Load(const engine::ContentRoot& content, engine::Log& log) {
  HudSprites sprites;
  sprites.rounded = ::Load(content, "rounded", log);
  sprites.rounded->SetBorder(engine::vec4(RoundedRadius));
  sprites.button = ::Load(content, "button", log);
  // The lip adds 16 texels under the face.
  sprites.button->SetBorder(engine::vec4(RoundedRadius, RoundedRadius + 16.0f, RoundedRadius, RoundedRadius));
  sprites.shadow = ::Load(content, "shadow", log);
  sprites.shadow->SetBorder(engine::vec4(64.0f));
  sprites.circle = ::Load(content, "circle", log);
  sprites.ring = ::Load(content, "ring", log);
  sprites.crown = ::Load(content, "crown", log);
  sprites.radarPin = ::Load(content, "radar_pin", log);
  sprites.radarRing = ::Load(content, "radar_ring", log);
  sprites.hand = ::Load(content, "hand", log);
  sprites.trophy = ::Load(content, "trophy", log);
  sprites.medal = ::Load(content, "medal", log);
  sprites.vibrateOn = ::Load(content, "vibrate_on", log);
  sprites.vibrateOff = ::Load(content, "vibrate_off", log);
  sprites.soundOn = ::Load(content, "sound_on", log);
  sprites.soundOff = ::Load(content, "sound_off", log);
  sprites.star = ::Load(content, "star", log);
  sprites.rays = ::Load(content, "rays", log);
  return sprites;
}
