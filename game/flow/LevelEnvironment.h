#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Spline;
class SceneObject;
}  // namespace engine
class RoadMeshPlacer;
class FinishLine;

// The component on a level's root: the road spline, the road mesh placer, the
// finish line and the penguins' start positions (entry i for penguin i, the player first).
class LevelEnvironment : public engine::Component {
 public:
  void SetRoadSpline(engine::Ref<engine::Spline> spline) { _roadSpline = spline; }
  void SetRoadMeshPlacer(engine::Ref<RoadMeshPlacer> placer) { _roadMeshPlacer = placer; }
  void SetFinishLine(engine::Ref<FinishLine> finishLine) { _finishLine = finishLine; }
  void SetPenguinPositions(std::vector<engine::Ref<engine::SceneObject>> positions) {
    _penguinPositions = std::move(positions);
  }

  engine::Ref<engine::Spline> RoadSpline() const { return _roadSpline; }
  FinishLine* GetFinishLine() const { return _finishLine.Get(); }
  RoadMeshPlacer* GetRoadMeshPlacer() const { return _roadMeshPlacer.Get(); }
  const std::vector<engine::Ref<engine::SceneObject>>& GetPenguinPositions() const { return _penguinPositions; }
  // The tuning set the bots race with on this level (empty: the usual one).
  void SetBotTuning(std::string name) { _botTuning = std::move(name); }
  const std::string& BotTuning() const { return _botTuning; }

  // Puts every penguin of the players list on its start position, gives the road
  // segments their level masks, and names the bots.
  void Init();

 private:
  engine::Ref<engine::Spline> _roadSpline;
  engine::Ref<RoadMeshPlacer> _roadMeshPlacer;
  engine::Ref<FinishLine> _finishLine;
  std::vector<engine::Ref<engine::SceneObject>> _penguinPositions;
  std::string _botTuning;
};
