// A penguin bumped high into the air over the finish line still finishes: the race
// used to go on for ever once the player had flown over the trigger.
#include <gtest/gtest.h>

#include "engine/spline/Spline.h"
#include "game/flow/LevelEnvironment.h"
#include "game/scene/RaceFixture.h"

namespace {

TEST(FinishLineHop, APenguinFlyingNineUnitsOverTheLineFinishes) {
  RaceFixture race(0);
  bool finished = false;
  race.built.gameManager->LevelCompletedEvent.Subscribe([&](int) { finished = true; });
  race.Frames(31);
  race.Press();
  ASSERT_TRUE(race.RunUntil([&] { return race.Started(); }, 2.0f));
  const engine::Spline& road = *race.built.levelManager->GetLevelEnvironment()->RoadSpline();
  const double before = 0.9 - 3.0 / road.CalculateLength();
  const engine::SplineSample s = road.Evaluate(before);
  const engine::vec3 high = s.position + glm::normalize(s.up) * 9.0f;
  engine::RigidBody& body = *race.built.penguins[0].body;
  race.built.penguins[0].root->GetTransform().SetPosition(high);
  body.SetPosition(high);
  body.SetVelocity(glm::normalize(s.forward) * 16.0f);
  EXPECT_TRUE(race.RunUntil([&] { return finished; }, 1.0f));
}

}  // namespace
