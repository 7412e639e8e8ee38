/*
 * Follows the swipe tutorial hand through its one round of moves, second by second, and checks
 * that it then stays at rest.
 */
#include "game/hud/SwipeTutorialHandController.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::vec2;

TEST(SwipeTutorialHandTest, SwipesLeftRightDownAndUpOnceFromWhereItStands) {
  engine::Scene scene;
  scene.GetScreen() = {540, 960};
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& hand = scene.CreateObject("Hand", &canvas.GetTransform());
  auto& rect = hand.AddComponent<engine::RectTransform>();
  rect.SetAnchors(vec2(0.5f, 0.0f), vec2(0.5f, 0.0f));
  // The hand starts off centre, which shows that its moves are relative to where it stands: 300
  // units left of x = 100 is -200, not -300.
  rect.SetAnchoredPosition(vec2(100.0f, 700.0f));
  hand.AddComponent<SwipeTutorialHandController>();
  scene.Start();
  // Each second: the far point of a step or the way back, 1 s each.
  const vec2 expected[] = {{-200, 700}, {100, 700}, {400, 700},  {100, 700},
                           {100, 400},  {100, 700}, {100, 1000}, {100, 700}};
  // Sixty frames make one second, so the samples fall on the turning points of the path.
  for (const vec2& at : expected) {
    scene.StepFrames(60);
    EXPECT_NEAR(rect.GetAnchoredPosition().x, at.x, 1.0f) << scene.GetTime().time;
    EXPECT_NEAR(rect.GetAnchoredPosition().y, at.y, 1.0f) << scene.GetTime().time;
  }
  // It plays once and rests.
  scene.StepFrames(120);
  EXPECT_NEAR(rect.GetAnchoredPosition().x, 100.0f, 0.01f);
  EXPECT_NEAR(rect.GetAnchoredPosition().y, 700.0f, 0.01f);
}

}  // namespace
