#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/hud/BotProgressGroupValueSetter.h"
#include "game/hud/LevelProgressController.h"
#include "game/hud/MainPlayerProgressHandler.h"
#include "game/hud/ProgressGroupFirstPlaceHandler.h"
#include "game/hud/RadarManager.h"
#include "game/hud/SwipeTutorialHandController.h"
#include "game/hud/UIController.h"
#include "game/services/VibrationManager.h"

namespace engine {
class Scene;
}

// Builds the race screen's overlay on a 1080 x 1920 reference canvas that keeps the
// screen's width (taller phones get more room in the middle): level label and
// haptics switch at the top, the racers' bars under them, the tutorial (caption and
// swiping hand) at the bottom, the radar, and the two result popups in the middle.
// The UI controller, the haptics service and the bars' group come wired.
class RaceHud {
 public:
  struct Options {
    // Bots in the race (each gets a bar).
    int botCount = 3;
    // Racer colours, the player's first (bars, handles and start dots).
    std::vector<engine::vec4> racerColors{
        {0.16f, 0.62f, 1.0f, 1.0f}, {1.0f, 0.36f, 0.42f, 1.0f}, {0.55f, 0.86f, 0.3f, 1.0f}, {1.0f, 0.72f, 0.16f, 1.0f}};
  };

  // What was built, for the race scene, the automatic player and tests.
  struct Built {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<UIController> ui;
    engine::Ref<VibrationManager> vibration;
    engine::Ref<engine::SceneObject> hudPanel;
    engine::Ref<engine::TextLabel> levelLabel;
    engine::Ref<engine::Toggle> hapticToggle;
    engine::Ref<MainPlayerProgressHandler> playerBar;
    engine::Ref<BotProgressGroupValueSetter> botBars;
    engine::Ref<ProgressGroupFirstPlaceHandler> firstPlace;
    // The group's bars, the player's first.
    std::vector<engine::Ref<LevelProgressController>> bars;
    engine::Ref<engine::SceneObject> tutorialPanel;
    engine::Ref<SwipeTutorialHandController> hand;
    // Point it with SetTarget / SetPlayer once the racers exist.
    engine::Ref<RadarManager> radar;
    engine::Ref<engine::SceneObject> levelUpPanel;
    engine::Ref<engine::SceneObject> gameOverPanel;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::TextLabel> placeText;
  };

  // Builds the overlay into `scene` (creation steps run when the scene starts, or at
  // once in a started scene). Needs no GL context.
  static Built Build(engine::Scene& scene, const Options& options);
  static Built Build(engine::Scene& scene) { return Build(scene, Options{}); }
};
