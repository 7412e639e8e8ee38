/*
 * Copies a few values from the race to the browser page once a frame. Attach creates the probe's
 * object and hands it its references; LateUpdate then reads through them, after the frame's Update
 * calls.
 */
#include "app/RaceStatusProbe.h"

#include <utility>

#include "engine/platform/BrowserPage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/penguin/PenguinCharacter.h"

void RaceStatusProbe::Attach(engine::Scene& scene, engine::Ref<GameManager> gameManager,
                             engine::Ref<LevelManager> levelManager, engine::Ref<PenguinCharacter> player) {
  auto& probe = scene.CreateObject("RaceStatusProbe").AddComponent<RaceStatusProbe>();
  probe._gameManager = std::move(gameManager);
  probe._levelManager = std::move(levelManager);
  probe._player = std::move(player);
}

void RaceStatusProbe::LateUpdate() {
  using engine::BrowserPage;
  // Each reference is tested on every frame, so one that is empty just leaves its values
  // unpublished.
  if (_levelManager) BrowserPage::SetStatus("level", _levelManager->CurrentLevelIndex());
  // The status values are numbers, so the flag goes out as 1 or 0.
  if (_gameManager) BrowserPage::SetStatus("raceStarted", _gameManager->IsGameStarted() ? 1.0 : 0.0);
  if (_player) {
    const engine::vec3 position = _player->GetTransform().GetPosition();
    BrowserPage::SetStatus("playerX", position.x);
    BrowserPage::SetStatus("playerY", position.y);
    BrowserPage::SetStatus("playerZ", position.z);
    BrowserPage::SetStatus("playerRoadPercent", _player->RoadPercent());
  }
}
