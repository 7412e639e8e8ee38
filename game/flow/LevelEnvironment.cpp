/*
 * Starts a level by matching penguins to start positions by index. Without a players manager,
 * placing and naming are skipped, but the road still loads its masks.
 */
#include "game/flow/LevelEnvironment.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/flow/PlayersManager.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/penguin/PenguinCharacter.h"

void LevelEnvironment::Init() {
  PlayersManager* players = PlayersManager::Instance(GetScene());
  if (players) {
    const auto& penguins = players->Penguins();
    for (std::size_t i = 0; i < penguins.size(); ++i) {
      // Levels are checked for enough start positions when they are read.
      if (i >= _penguinPositions.size() || !_penguinPositions[i] || !penguins[i]) continue;
      // A skipped pair leaves that penguin where it was and does not shift the later pairs.
      penguins[i]->Reset(_penguinPositions[i]->GetTransform());
    }
  }
  if (_roadMeshPlacer) _roadMeshPlacer->LoadLevelTextures();
  if (players) players->SetBotNames();
}
