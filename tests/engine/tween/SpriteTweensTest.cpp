/*
 * Fades and recolours a sprite in a stepped scene, then destroys its object while a fade is still
 * running. The three tweens run one after another on one sprite, so each starts from the colour
 * the last one left.
 */
#include "engine/tween/SpriteTweens.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

TEST(SpriteTweensTest, ColourAndFadeReachTheirEndsAndDieWithTheSprite) {
  Scene scene;
  scene.GetLog().SetEcho(false);
  scene.Start();
  SceneObject& object = scene.CreateObject("Wave");
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetColor(vec4(1.0f, 0.0f, 0.0f, 1.0f));
  DOFade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
  scene.StepFrames(5, 0.1f);
  // 0.5 s of a linear 1 s fade from 1 to 0.
  EXPECT_NEAR(sprite.GetAlpha(), 0.5f, 1e-4f);
  EXPECT_EQ(sprite.GetColor().x, 1.0f);  // a fade leaves the colour alone
  scene.StepFrames(5, 0.1f);
  EXPECT_FLOAT_EQ(sprite.GetAlpha(), 0.0f);

  DOColor(sprite, vec4(0.0f, 1.0f, 0.0f, 1.0f), 1.0f);
  scene.StepFrames(10, 0.1f);
  EXPECT_EQ(sprite.GetColor(), vec4(0.0f, 1.0f, 0.0f, 1.0f));

  TweenSystem& tweens = scene.GetSystem<TweenSystem>();
  DOFade(sprite, 0.0f, 1.0f);
  // Shows that the fade is live before the destruction, so the zero count below means it was
  // dropped.
  EXPECT_TRUE(tweens.IsTweening(sprite));
  scene.Destroy(object);
  scene.StepFrames(2, 0.1f);  // the tween dies with its target instead of writing into freed memory
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
