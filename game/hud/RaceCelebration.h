#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/LevelColors.h"
#include "game/hud/ViewManager.h"
#include "game/hud/WinAnimPlayer.h"
#include "game/hud/WinTextController.h"

// Builds the finish celebration in front of the camera (a praise text and three
// confetti bursts, hidden and idle until shown or played) and the level colours of
// the snowy ground. The race scene binds ShowText / Play to the win and
// HideText / Stop to the next level load.
class LevelManager;

class RaceCelebration {
 public:
  struct Built {
    engine::Ref<WinTextController> winText;
    engine::Ref<WinAnimPlayer> winAnim;
    engine::Ref<ViewManager> view;
  };

  // The praise texts shown at random.
  static std::vector<std::string> PraiseTexts();
  // The level colours, one picked per scene: snow tints with the sky to match.
  static std::vector<LevelColors> GroundColors();

  // `cameraObject`: what the celebration rides on; `ground`: the snow fields'
  // shared material (may be null: no level colours); `sky`: the sky dome's material
  // (may be null: the sky and fog keep their colours).
  static Built Build(engine::SceneObject& cameraObject, std::shared_ptr<engine::Material> ground,
                     std::shared_ptr<engine::Material> sky = nullptr);
  // The race's bindings: a won level shows the praise and plays the confetti; the
  // next level load hides and stops them.
  static void Bind(const Built& celebration, LevelManager& levelManager);
};
