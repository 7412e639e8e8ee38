#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/penguin/PenguinParts.h"

namespace engine {
class Spline;
}
class RoadMeshPlacer;

// Puts the test road's penguin back at the top once it has stayed at the end of
// the road for a moment, so a player holding on rides the road again instead of
// piling up past its end. The road's masks go back to their starting ice, as at a
// replay.
class TestRoadRestarter : public engine::Component {
 public:
  // Spline percent from which the penguin counts as at the end of the road.
  static constexpr double EndPercent = 0.995;
  // Seconds (game time) at the end before the restart.
  static constexpr float WaitAtEnd = 1.0f;

  // The road, its segments and the penguin to watch; set by the scene builder.
  void Setup(engine::Ref<engine::Spline> road, engine::Ref<RoadMeshPlacer> roadMeshes, const PenguinParts& penguin);
  // Puts the penguin at rest on the start of the road, facing down it.
  static void PlaceAtStart(const engine::Spline& road, const PenguinParts& penguin);

  void Update() override;

 private:
  engine::Ref<engine::Spline> _road;
  engine::Ref<RoadMeshPlacer> _roadMeshes;
  PenguinParts _penguin;
  float _atEndFor = 0.0f;
};
