#pragma once

#include <memory>

#include "engine/scene/ObjectTemplate.h"
#include "game/flow/LevelDefinition.h"

namespace engine {
class SceneObject;
}

// Turns a checked level definition into a level template. Instantiating it builds the
// level's tree: a root with its LevelEnvironment, the road spline, the road segments
// (placed by the RoadMeshPlacer along the spline, one mask each), the snow fields
// beside the road, the finish trigger with its arch, the start positions, the
// obstacles ("Obstacle"), the snow-ground banks ("SnowGround", their own layer) and
// the scenery.
class LevelTemplateBuilder {
 public:
  // Height of a start position's penguin above the road, world units (it rides on its legs).
  static constexpr float StartHeight = 2.0f;
  // How far the finish trigger reaches past its arch, world units: higher than a bumped
  // penguin's highest hop (about 10), lower than where a falling penguin is put back on
  // the road (10 below it), and to either side as far as one can slide off the road.
  static constexpr float FinishHopAllowance = 14.0f;
  static constexpr float FinishFallAllowance = 12.0f;
  static constexpr float FinishSideAllowance = 20.0f;

  static std::shared_ptr<const engine::ObjectTemplate> Make(std::shared_ptr<const LevelDefinition> level);
  // A plain gentle road with blank masks, used when no level file can be read.
  static LevelDefinition FallbackLevel();

 private:
  static void Build(engine::SceneObject& root, const LevelDefinition& level);
};
