#pragma once

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/hud/HudSprites.h"

// Builds the two result popups, both inactive: level complete (trophy on turning
// rays, the place text, a Next Level button) and game over (a medal, a Replay
// button). Each dims the race behind it and catches every touch.
class RaceHudPopups {
 public:
  struct Built {
    engine::Ref<engine::SceneObject> levelUpPanel;
    engine::Ref<engine::SceneObject> gameOverPanel;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::TextLabel> placeText;
    engine::Ref<engine::Image> placeImage;
  };

  static Built Build(engine::SceneObject& canvas, const HudSprites& sprites);
};
