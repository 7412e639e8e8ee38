/*
 * Looks up the scene's level manager, race-result detector or road placers and forwards a call to
 * what it finds. The lookup is repeated for each command, so nothing is kept between calls. A
 * command's boolean tells whether its target was found, not how the forwarded call turned out.
 */
#include "game/devtools/DeveloperCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"
#include "game/paint/RoadMeshPlacer.h"

bool DeveloperCommands::LoadCurrentLevel(engine::Scene& scene) {
  LevelManager* levels = LevelManager::Instance(scene);
  if (levels) levels->LoadCurrentLevel();
  return levels != nullptr;
}

bool DeveloperCommands::LoadNextLevel(engine::Scene& scene) {
  LevelManager* levels = LevelManager::Instance(scene);
  if (levels) levels->LoadNextLevel();
  return levels != nullptr;
}

bool DeveloperCommands::LoadLevel(engine::Scene& scene, int levelIndex) {
  LevelManager* levels = LevelManager::Instance(scene);
  // A negative index becomes 0. There is no upper limit here, so a large index reaches the level
  // manager as given.
  if (levels) levels->LoadLevel(std::max(levelIndex, 0));
  return levels != nullptr;
}

int DeveloperCommands::CurrentLevelIndex(engine::Scene& scene) {
  const LevelManager* levels = LevelManager::Instance(scene);
  return levels ? levels->CurrentLevelIndex() : -1;
}

bool DeveloperCommands::TestFailEvent(engine::Scene& scene) {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance(scene);
  if (detector) detector->TestFailEvent();
  return detector != nullptr;
}

bool DeveloperCommands::TestCompleteEvent(engine::Scene& scene) {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance(scene);
  if (detector) detector->TestCompleteEvent();
  return detector != nullptr;
}

bool DeveloperCommands::TestProgressEvent(engine::Scene& scene) {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance(scene);
  if (detector) detector->TestProgressEvent();
  return detector != nullptr;
}

bool DeveloperCommands::RebuildRoadSegments(engine::Scene& scene) {
  // The current level's road; a scene without levels (the test road) has its roads in the open.
  std::vector<RoadMeshPlacer*> roads;
  const LevelManager* levels = LevelManager::Instance(scene);
  // The scene-wide search runs when there is no level manager or no level environment. A level
  // without a road placer leaves the list empty instead, and the command returns false.
  if (const LevelEnvironment* level = levels ? levels->GetLevelEnvironment() : nullptr) {
    if (RoadMeshPlacer* road = level->GetRoadMeshPlacer()) roads.push_back(road);
  } else {
    roads = scene.FindAll<RoadMeshPlacer>();
  }
  for (RoadMeshPlacer* road : roads) {
    // Clear forgets the mask textures with the segments; they belong to the level, so they come back.
    std::vector<std::shared_ptr<engine::Texture2D>> textures = road->GetLevelTextures();
    // The local vector shares ownership of the textures, so they stay alive while the road lets go
    // of them.
    road->Clear();
    road->SetLevelTextures(std::move(textures));
    // Segments are placed before the textures are loaded, because the masks go onto the new
    // segments.
    road->PlaceRoadMeshes();
    road->LoadLevelTextures();
  }
  return !roads.empty();
}

void DeveloperCommands::SetTimeScale(engine::Scene& scene, float timeScale) {
  // A factor of -1 becomes 0 and one of 10 becomes 4, whoever the caller is.
  scene.GetTimeSettings().timeScale = std::clamp(timeScale, 0.0f, 4.0f);
}
