#pragma once

namespace engine {
class Scene;
}

// The developer commands of the game, on whatever the scene holds. Each returns
// false (and does nothing) when the scene lacks what it drives.
class DeveloperCommands {
 public:
  // The level manager's LoadCurrentLevel, LoadNextLevel and LoadLevel(index).
  static bool LoadCurrentLevel(engine::Scene& scene);
  static bool LoadNextLevel(engine::Scene& scene);
  static bool LoadLevel(engine::Scene& scene, int levelIndex);
  // The level manager's zero-based current level index, or -1 without one.
  static int CurrentLevelIndex(engine::Scene& scene);
  // The race-result detector's test results: the loss and win paths without a race,
  // and a progress report of 0.5.
  static bool TestFailEvent(engine::Scene& scene);
  static bool TestCompleteEvent(engine::Scene& scene);
  static bool TestProgressEvent(engine::Scene& scene);
  // Rebuilds the current level's road segments from its spline (every road of a
  // scene without levels), keeping the level's mask textures and giving the new
  // segments their masks again (the stored ice).
  static bool RebuildRoadSegments(engine::Scene& scene);
  // Factor from real to game time, clamped to 0..4 (0 pauses).
  static void SetTimeScale(engine::Scene& scene, float timeScale);
};
