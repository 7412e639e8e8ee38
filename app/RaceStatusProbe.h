#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Scene;
}
class GameManager;
class LevelManager;
class PenguinCharacter;

// Publishes the race's state to the page around the browser build after every
// frame (window.penguinStatus: level, raceStarted, playerX/Y/Z, playerRoadPercent),
// for the browser test and anyone watching a run in the page's console.
class RaceStatusProbe : public engine::Component {
 public:
  // Adds the probe to `scene`, watching these managers and the player's penguin.
  static void Attach(engine::Scene& scene, engine::Ref<GameManager> gameManager, engine::Ref<LevelManager> levelManager,
                     engine::Ref<PenguinCharacter> player);

  void LateUpdate() override;

 private:
  engine::Ref<GameManager> _gameManager;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<PenguinCharacter> _player;
};
