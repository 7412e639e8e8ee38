#pragma once

#include "engine/render/Mesh.h"
#include "game/flow/LevelDefinition.h"

namespace engine {
class SceneObject;
class Spline;
}  // namespace engine

// Everything of a level that only shows, built under its root: the snow valley round
// the road (looks only, no collider; a penguin that leaves the road falls and is put
// back), the level's scenery and a forest on the slopes drawn as one mesh, their
// contact shadows as another, the finish arch, the start gate, and fences lining the
// run from the finish line into the finish area.
class LevelDressing {
 public:
  static void Build(engine::SceneObject& root, const LevelDefinition& level, const engine::Spline& spline);

 private:
  struct Batch {
    engine::Mesh models;
    engine::Mesh shadows;
  };
  // The world pose of something standing on the snow at `place` (upright, facing
  // down the road), carried into the root's space.
  static glm::mat4 StandingPose(const engine::SceneObject& root, const engine::Spline& spline, float roadWidth,
                                double at, float offset, float height);
  static void AddForest(Batch& batch, const engine::SceneObject& root, const LevelDefinition& level,
                        const engine::Spline& spline);
  static void AddGates(Batch& batch, engine::SceneObject& root, const LevelDefinition& level,
                       const engine::Spline& spline);
};
