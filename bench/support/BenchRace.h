#pragma once

#include <LinearMath/btAlignedAllocator.h>

#include <new>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "game/scene/RaceScene.h"

// Routes Bullet's own allocations through operator new, so AllocationCounter sees them.
inline void CountBulletAllocations() {
  btAlignedAllocSetCustom([](std::size_t size) { return ::operator new(size); },
                          [](void* memory) { ::operator delete(memory); });
}

// The game scene on the first authored level with the automatic player racing three
// bots, nothing drawn; warmed up past the start unless asked not to. The graphics
// device in use is whichever is current when it is built.
struct BenchRace {
  static constexpr float kFrame = 1.0f / 60.0f;

  // `simulated`: nobody listens or looks, so sound is not mixed and what only feeds
  // the picture is skipped (as --simulate runs).
  explicit BenchRace(bool warm = true, bool simulated = false) {
    scene.GetLog().SetEcho(false);
    scene.GetSystem<engine::AudioSystem>().SetNullOutputMixing(!simulated);
    scene.SetDrawn(!simulated);
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
    RaceScene::Options options;
    options.contentRoot = PENGUIN_CONTENT_DIR;
    options.fixedLevelIndex = 0;
    options.automaticPlayer = true;
    built = RaceScene::Build(scene, options);
    scene.Start();
    if (warm) scene.StepFrames(240, kFrame);
  }
  engine::Scene scene;
  RaceScene::Built built;
};
