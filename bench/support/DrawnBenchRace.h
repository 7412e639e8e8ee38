#pragma once

#include <memory>
#include <string>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/scene/Scene.h"
#include "game/scene/RaceScene.h"

// The race drawn at 540 x 960 on the headless context (Mesa's software rasterizer
// without a GPU) with the automatic player and three bots: the set-up every rendered
// race benchmark shares. The context is made before the scene, and the scene goes
// before the context. Without a GL context `context` is null, `error` says why and
// nothing is built. The scene is not started, so a benchmark can add to it first.
struct DrawnBenchRace {
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit DrawnBenchRace(RaceScene::Options options = {}) {
    if (!context) return;
    scene.GetLog().SetEcho(false);
    scene.GetScreen() = {540, 960};
    // Shaders come from the same content folder as the level, whatever the working folder.
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
    scene.GetSystem<engine::ForwardRenderer>();
    options.contentRoot = PENGUIN_CONTENT_DIR;
    options.automaticPlayer = true;
    built = RaceScene::Build(scene, options);
  }

  // Steps and presents `frames` frames of 1/60 s.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      scene.Step(kFrame);
      context->Present();
    }
  }

  std::string error;
  std::unique_ptr<engine::HeadlessContext> context = engine::HeadlessContext::Create(540, 960, error, true);
  engine::Scene scene;
  RaceScene::Built built;
};
