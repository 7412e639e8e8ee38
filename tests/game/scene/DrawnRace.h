#pragma once

#include "engine/render/ForwardRenderer.h"
#include "engine/scene/Scene.h"
#include "game/scene/RaceScene.h"

// The game's first level drawn into the test's GL context at width x height: the
// renderer, the HUD, name tags, trails, spray and the camera's effects, with the
// automatic player and three bots. Returns with the scene started.
inline RaceScene::Built BuildDrawnFirstLevel(engine::Scene& scene, int width, int height) {
  scene.GetLog().SetEcho(false);
  scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
  scene.GetScreen() = {width, height};
  scene.GetSystem<engine::ForwardRenderer>();
  RaceScene::Options options;
  options.contentRoot = PENGUIN_CONTENT_DIR;
  options.fixedLevelIndex = 0;
  options.automaticPlayer = true;
  options.printResults = false;
  RaceScene::Built built = RaceScene::Build(scene, options);
  scene.Start();
  return built;
}
