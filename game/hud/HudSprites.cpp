#include "game/hud/HudSprites.h"

#include <string>

namespace {

std::shared_ptr<engine::Sprite> Load(const char* name, engine::Log& log) {
  return engine::Sprite::Load(std::string("hud/") + name + ".png", log);
}

}  // namespace

HudSprites HudSprites::Load(engine::Log& log) {
  HudSprites sprites;
  sprites.rounded = ::Load("rounded", log);
  sprites.rounded->SetBorder(engine::vec4(RoundedRadius));
  sprites.button = ::Load("button", log);
  // The lip adds 16 texels under the face.
  sprites.button->SetBorder(engine::vec4(RoundedRadius, RoundedRadius + 16.0f, RoundedRadius, RoundedRadius));
  sprites.shadow = ::Load("shadow", log);
  sprites.shadow->SetBorder(engine::vec4(64.0f));
  sprites.circle = ::Load("circle", log);
  sprites.ring = ::Load("ring", log);
  sprites.crown = ::Load("crown", log);
  sprites.radarPin = ::Load("radar_pin", log);
  sprites.radarRing = ::Load("radar_ring", log);
  sprites.hand = ::Load("hand", log);
  sprites.trophy = ::Load("trophy", log);
  sprites.medal = ::Load("medal", log);
  sprites.vibrateOn = ::Load("vibrate_on", log);
  sprites.vibrateOff = ::Load("vibrate_off", log);
  sprites.soundOn = ::Load("sound_on", log);
  sprites.soundOff = ::Load("sound_off", log);
  sprites.star = ::Load("star", log);
  sprites.rays = ::Load("rays", log);
  return sprites;
}
