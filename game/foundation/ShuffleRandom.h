#pragma once

#include "engine/core/Random.h"
#include "engine/scene/SceneSystem.h"

// The list shuffle's own generator, one per scene, seeded from the clock when the
// scene first shuffles (kept apart from the scene's shared generator, so shuffling
// does not change the shared sequence).
class ShuffleRandom : public engine::SceneSystem {
 public:
  explicit ShuffleRandom(engine::Scene& scene);

  // The generator.
  engine::Random& Get() { return _random; }

 private:
  engine::Random _random;
};
