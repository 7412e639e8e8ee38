#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/BotProgressGroupValueSetter.h"
#include "game/hud/HudSprites.h"
#include "game/hud/LevelProgressController.h"
#include "game/hud/MainPlayerProgressHandler.h"
#include "game/hud/ProgressGroupFirstPlaceHandler.h"

// Builds the racers' progress bars: a panel under the level label with one bar per
// racer (the player's first, outlined), each in its racer's colour with a handle at
// its end that wears the crown while that racer leads; and the single-bar layout,
// left inactive, which the player's bar front would use instead when activated.
class RaceHudBars {
 public:
  struct Built {
    engine::Ref<MainPlayerProgressHandler> playerBar;
    engine::Ref<BotProgressGroupValueSetter> botBars;
    engine::Ref<ProgressGroupFirstPlaceHandler> firstPlace;
    // The group's bars, the player's first.
    std::vector<engine::Ref<LevelProgressController>> bars;
    engine::Ref<LevelProgressController> singleBar;
    engine::Ref<engine::SceneObject> group;
  };

  // Height of one bar row, canvas units.
  static constexpr float RowHeight = 68.0f;

  // `colors`: one per racer, the player's first; `botCount` bots get bars.
  static Built Build(engine::SceneObject& hudPanel, const HudSprites& sprites, int botCount,
                     const std::vector<engine::vec4>& colors);
};
