#include "game/hud/HudSprites.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/storage/ContentRoot.h"

namespace {

// A HUD that is not drawn reads no file (a content root without the images logs
// nothing), yet its sprites stay apart as the drawn ones are (a toggle's on and off
// faces are told apart by sprite) and keep their names and nine-slice borders.
TEST(HudSprites, AHudThatIsNotDrawnReadsNoFileAndKeepsItsSpritesApart) {
  engine::Log log;
  log.SetEcho(false);
  const HudSprites sprites = HudSprites::Load(engine::ContentRoot("/nonexistent-content"), log, false);
  EXPECT_EQ(log.ErrorCount(), 0u);
  const std::set<const engine::Sprite*> distinct = {
      sprites.rounded.get(),    sprites.button.get(),  sprites.shadow.get(),   sprites.circle.get(),
      sprites.ring.get(),       sprites.crown.get(),   sprites.radarPin.get(), sprites.radarRing.get(),
      sprites.hand.get(),       sprites.trophy.get(),  sprites.medal.get(),    sprites.vibrateOn.get(),
      sprites.vibrateOff.get(), sprites.soundOn.get(), sprites.soundOff.get(), sprites.star.get(),
      sprites.rays.get()};
  EXPECT_EQ(distinct.size(), 17u);
  EXPECT_EQ(distinct.count(nullptr), 0u);
  EXPECT_EQ(sprites.soundOff->GetName(), "sound_off");
  EXPECT_EQ(sprites.rounded->GetBorder(), engine::vec4(HudSprites::RoundedRadius));
  EXPECT_EQ(sprites.button->GetBorder().y, HudSprites::RoundedRadius + 16.0f);
}

}  // namespace
