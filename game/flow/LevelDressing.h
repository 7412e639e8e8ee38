#pragma once

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/flow/LevelDefinition.h"

class SceneryLibrary;

namespace engine {
class SceneObject;
class Spline;
}  // namespace engine

// Everything of a level that only shows, built under its root: the snow valley round
// the road (looks only, no collider; a penguin that leaves the road falls and is put
// back), the level's scenery and a forest on the slopes, the finish arch, the start
// gate, fences lining the run from the finish line into the finish area, and the
// looks of the obstacles and snow banks (their colliders are the level's own). The
// scenery is drawn in a few chunks along the road, each one mesh for the models and
// one for their contact shadows, which the camera skips when they are out of view.
class LevelDressing {
 public:
  static void Build(engine::SceneObject& root, const LevelDefinition& level, const engine::Spline& spline);

 private:
  // Length of road one scenery chunk covers, world units. Longer chunks save a few
  // draw calls but cull and sort near to far more coarsely: at 120 the software
  // rasterizer's frame was no faster, if anything slower.
  static constexpr float ChunkLength = 60.0f;

 public:
  // A chunk whose nearest point lies farther than this from the camera is drawn
  // with the kit's coarse pieces (a pine there is at most ~40 pixels tall at
  // 540 x 960), and one wholly past the fog's end, where the fog has turned
  // everything into its colour, is not drawn.
  static constexpr float FarDistance = 150.0f;

 private:
  struct Chunk {
    engine::Mesh models;
    engine::Mesh farModels;
    engine::Mesh shadows;
  };
  // The chunks in road order, from the start area on, and the models they are made of.
  struct Batch {
    SceneryLibrary& library;
    std::vector<Chunk> chunks;
    // The chunk of a place `distance` world units along the road.
    Chunk& At(float distance);
    // Adds a piece of `kind` (near and far) to the chunk at `distance` (see SceneryKit::Add).
    void Add(float distance, const std::string& kind, const glm::mat4& pose, float scale,
             engine::vec3 groundUp = engine::vec3(0.0f));
  };
  // The world pose of something standing on the snow at `place` (upright, facing
  // down the road), carried into the root's space.
  static glm::mat4 StandingPose(const engine::SceneObject& root, const engine::Spline& spline, float roadWidth,
                                double at, float offset, float height);
  static void AddForest(Batch& batch, const engine::SceneObject& root, const LevelDefinition& level,
                        const engine::Spline& spline);
  static void AddGates(Batch& batch, engine::SceneObject& root, const LevelDefinition& level,
                       const engine::Spline& spline);
  // The looks of the obstacles and snow banks, whose colliders the level builds on
  // objects of their own: rocks from the kit fitted over their boxes, boxes as boxes.
  static void AddObstacleLooks(Batch& batch, const engine::SceneObject& root, const LevelDefinition& level,
                               const engine::Spline& spline);
};
