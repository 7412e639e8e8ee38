#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/hud/RaceHud.h"
#include "game/penguin/PenguinParts.h"
#include "game/scene/RaceSounds.h"

namespace engine {
class Scene;
class Camera;
class Transform;
}  // namespace engine
class GameManager;
class LevelManager;
class LevelDataProvider;
class PlayersManager;
class PenguinCharacter;
class AutoPlayer;
class RaceResultReporter;

// The game scene: the managers (game, level with its loader, level list and race
// result, players), the level container, the player's penguin and three bots, the
// camera that follows the player, the HUD and, headless, the automatic player.
class RaceScene {
 public:
  struct Options {
    // Content root the levels, tuning and bot names are read from.
    std::filesystem::path contentRoot;
    // Level list file, relative to the content root.
    std::string levelList = "levels/levels.json";
    // 0 or more: every load plays this level index.
    int fixedLevelIndex = -1;
    // Adds the automatic player that drives the pointer (headless runs).
    bool automaticPlayer = false;
    // Races after which the scene asks to quit (0: never).
    int races = 0;
    // Bots in the race (0 to 3).
    int bots = 3;
    // Counts the races that ended, for the caller after the scene is gone (optional).
    std::shared_ptr<int> finishedRaces;
    // How the automatic player plays (0: competent, 1: newcomer).
    int automaticPlayerStyle = 0;
    // Print one line per race to standard output.
    bool printResults = true;
  };

  struct Built {
    engine::Ref<GameManager> gameManager;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<LevelDataProvider> levelDataProvider;
    engine::Ref<PlayersManager> playersManager;
    engine::Ref<engine::SceneObject> levelContainer;
    // The race camera rig (CameraFollower; the player's pointer is read in its frame)
    // and the camera the race is drawn with (CameraFraming), tagged "MainCamera".
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Camera> viewCamera;
    std::vector<PenguinParts> penguins;
    std::vector<engine::Ref<PenguinCharacter>> characters;
    RaceHud::Built hud;
    RaceSounds::Built sounds;
    engine::Ref<AutoPlayer> autoPlayer;
    engine::Ref<RaceResultReporter> reporter;
  };

  static Built Build(engine::Scene& scene, const Options& options);
};
