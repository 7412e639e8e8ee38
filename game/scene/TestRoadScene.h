#pragma once

#include "engine/core/Object.h"
#include "game/penguin/PenguinParts.h"

namespace engine {
class Scene;
class Spline;
class Camera;
class TextLabel;
}  // namespace engine
class TestRoadPointerScript;
class SoundManager;
class PenguinSoundController;
class RoadMeshPlacer;

// A small scene for trying a penguin out: a curved downhill road (road segments
// with paint masks, some ice on them at the start, and a paint manager) between
// snow fields, one penguin tuned
// with the racing set, a camera that follows it and a sun. With the scripted
// pointer a built-in finger plays it; otherwise the device pointer does.
class TestRoadScene {
 public:
  struct Options {
    // Adds the scripted finger (for headless runs).
    bool scriptedPointer = false;
    // Tuning set of the penguin (content/penguins/<name>.json).
    const char* tuning = "player_in_level";
  };

  // What was built, for tests and the app.
  struct Built {
    engine::Ref<engine::Spline> road;
    // The road segments with their paint masks.
    engine::Ref<RoadMeshPlacer> roadMeshes;
    PenguinParts penguin;
    engine::Ref<engine::Camera> camera;
    engine::Ref<TestRoadPointerScript> pointerScript;
    // The scene's sound and the penguin's sounds.
    engine::Ref<SoundManager> sound;
    engine::Ref<PenguinSoundController> penguinSound;
    // The on-screen notice of broken content files; empty when everything loaded cleanly.
    engine::Ref<engine::TextLabel> contentNotice;
  };

  // Width of the road, world units.
  static constexpr float RoadWidth = 14.0f;
  // Road segments, each with its own paint mask. About 120 units each: long enough
  // that a penguin's read-back point (0.02 of a segment ahead) lies beyond its own
  // fresh stroke, so only the tracks of others turn its road to ice.
  static constexpr int SegmentCount = 4;
  // Spline percent at which the penguin starts.
  static constexpr double StartPercent = 0.03;

  // Builds the scene into `scene`; its creation steps run when the build is done
  // (or when the scene starts).
  static Built Build(engine::Scene& scene, const Options& options);
  static Built Build(engine::Scene& scene) { return Build(scene, Options{}); }
};
