// A penguin bumped high into the air over the finish line, or falling off the road's
// edge beside it, still finishes: the race used to go on for ever once the player had
// flown over the trigger or been put back on the road beyond it after a fall.
#include <gtest/gtest.h>

#include "engine/spline/Spline.h"
#include "game/flow/LevelEnvironment.h"
#include "game/scene/RaceFixture.h"

namespace {

struct Crossing {
  const char* name;
  // Across the road from its centre line and above the road, world units.
  float offset;
  float height;
};

class FinishLineHop : public ::testing::TestWithParam<Crossing> {};

TEST_P(FinishLineHop, APenguinCrossingTheLineOffTheRoadFinishes) {
  RaceFixture race(0);
  bool finished = false;
  race.built.gameManager->LevelCompletedEvent.Subscribe([&](int) { finished = true; });
  race.Frames(31);
  race.Press();
  ASSERT_TRUE(race.RunUntil([&] { return race.Started(); }, 2.0f));
  const engine::Spline& road = *race.built.levelManager->GetLevelEnvironment()->RoadSpline();
  const double before = 0.9 - 3.0 / road.CalculateLength();
  const engine::SplineSample s = road.Evaluate(before);
  const engine::vec3 high = s.position + glm::normalize(s.up) * GetParam().height + s.Right() * GetParam().offset;
  engine::RigidBody& body = *race.built.penguins[0].body;
  race.built.penguins[0].root->GetTransform().SetPosition(high);
  body.SetPosition(high);
  body.SetVelocity(glm::normalize(s.forward) * 16.0f);
  EXPECT_TRUE(race.RunUntil([&] { return finished; }, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Crossings, FinishLineHop,
                         ::testing::Values(Crossing{"NineUnitsUpInTheAir", 0.0f, 9.0f},
                                           Crossing{"FallingPastTheRoadsEdge", -8.0f, -4.0f},
                                           Crossing{"FallingFarBesideTheRoad", 14.0f, -8.0f}),
                         [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

}  // namespace
