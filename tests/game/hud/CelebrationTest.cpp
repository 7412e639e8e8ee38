/*
 * Covers what the player sees around a win and a level's look: the ground, sky and fog colours of
 * ViewManager, the praise text of WinTextController and the effects of WinAnimPlayer. The tests
 * wire a component by its setters, start the scene and step frames, then read the result from the
 * materials, settings, label or particle systems they handed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/hud/ViewManager.h"
#include "game/hud/WinAnimPlayer.h"
#include "game/hud/WinTextController.h"

namespace {

using engine::vec3;
using engine::vec4;

// A list with a single entry makes the pick certain. The test holds the ground material itself, so
// it can still read the colour after the view is destroyed.
TEST(ViewManagerTest, TheGroundTakesALevelColourAndGetsItsOwnBackOnDestruction) {
  engine::Scene scene;
  auto ground = std::make_shared<engine::Material>(nullptr);
  const int color = engine::Shader::PropertyToID("_Color");
  ground->SetColor(color, vec4(0.9f, 0.9f, 1.0f, 1.0f));
  engine::SceneObject& object = scene.CreateObject("View");
  object.AddComponent<ViewManager>().SetGround(ground, {LevelColors{vec4(0.8f, 0.95f, 0.9f, 1.0f)}});
  scene.Start();
  scene.StepFrames(1);
  EXPECT_EQ(ground->GetColor(color), vec4(0.8f, 0.95f, 0.9f, 1.0f));
  // The colour is read one frame after the call to Destroy, so the test does not demand that the
  // old colour is back at once.
  scene.Destroy(object);
  scene.StepFrames(1);
  EXPECT_EQ(ground->GetColor(color), vec4(0.9f, 0.9f, 1.0f, 1.0f));
}

TEST(ViewManagerTest, ThePickTintsTheSkyShadeAndFogWhereItSetsThemAndPutsThemBack) {
  engine::Scene scene;
  const int color = engine::Shader::PropertyToID("_Color");
  const int shade = engine::Shader::PropertyToID("_ShadowColor");
  const int zenith = engine::Shader::PropertyToID("_ZenithColor");
  auto ground = std::make_shared<engine::Material>(nullptr);
  ground->SetColor(color, vec4(0.9f, 0.9f, 1.0f, 1.0f));
  ground->SetColor(shade, vec4(0.6f, 0.7f, 0.9f, 1.0f));
  auto sky = std::make_shared<engine::Material>(nullptr);
  sky->SetColor(zenith, vec4(0.3f, 0.5f, 0.9f, 1.0f));
  engine::RenderSettings& settings = scene.GetSystem<engine::RenderSettings>();
  settings.fogColor = vec3(0.8f, 0.9f, 1.0f);
  // The third entry is the fog: its red, green and blue are expected in the settings below, while
  // its alpha is dropped because fogColor has three components.
  const LevelColors dusk{vec4(0.85f, 0.8f, 0.95f, 1.0f), vec4(0.7f, 0.6f, 0.9f, 1.0f), vec4(0.9f, 0.85f, 0.9f, 1.0f),
                         vec4(0.4f, 0.4f, 0.8f, 1.0f)};
  engine::SceneObject& object = scene.CreateObject("View");
  auto& view = object.AddComponent<ViewManager>();
  view.SetGround(ground, {dusk});
  view.SetSky(sky);
  scene.Start();
  scene.StepFrames(1);
  EXPECT_EQ(ground->GetColor(shade), dusk.Shade);
  EXPECT_EQ(sky->GetColor(zenith), dusk.Zenith);
  EXPECT_EQ(settings.fogColor, vec3(0.9f, 0.85f, 0.9f));
  scene.Destroy(object);
  scene.StepFrames(1);
  EXPECT_EQ(ground->GetColor(color), vec4(0.9f, 0.9f, 1.0f, 1.0f));
  EXPECT_EQ(ground->GetColor(shade), vec4(0.6f, 0.7f, 0.9f, 1.0f));
  EXPECT_EQ(sky->GetColor(zenith), vec4(0.3f, 0.5f, 0.9f, 1.0f));
  EXPECT_EQ(settings.fogColor, vec3(0.8f, 0.9f, 1.0f));

  // A colour that sets the ground only leaves the shade, the sky and the fog alone.
  engine::SceneObject& plain = scene.CreateObject("Plain View");
  // This view joins a scene that is already running and reuses the same materials. Its starting
  // colours are those the first view put back, so a failed restore above would also show up here.
  auto& plainView = plain.AddComponent<ViewManager>();
  plainView.SetGround(ground, {LevelColors{vec4(0.8f, 0.95f, 0.9f, 1.0f)}});
  plainView.SetSky(sky);
  scene.StepFrames(1);
  EXPECT_EQ(ground->GetColor(color), vec4(0.8f, 0.95f, 0.9f, 1.0f));
  EXPECT_EQ(ground->GetColor(shade), vec4(0.6f, 0.7f, 0.9f, 1.0f));
  EXPECT_EQ(sky->GetColor(zenith), vec4(0.3f, 0.5f, 0.9f, 1.0f));
  EXPECT_EQ(settings.fogColor, vec3(0.8f, 0.9f, 1.0f));
}

TEST(WinTextControllerTest, ShowTextPicksAPraiseShowsItAndPulsesOnce) {
  engine::Scene scene;
  engine::SceneObject& holder = scene.CreateObject("Win Text");
  auto& text = scene.CreateObject("Text", &holder.GetTransform()).AddComponent<engine::TextLabel3D>();
  text.SetEnabled(false);
  const std::vector<std::string> praises{"Awesome!", "Great!", "Unstoppable!"};
  auto& controller = holder.AddComponent<WinTextController>();
  controller.SetText(text, 7, praises);
  scene.Start();
  EXPECT_EQ(text.sortingOrder, 7);
  controller.ShowText();
  EXPECT_TRUE(text.IsEnabled());
  // The praise may be any of the three, so the test asks for membership in the list rather than a
  // fixed string.
  EXPECT_NE(std::find(praises.begin(), praises.end(), text.GetText()), praises.end());
  scene.StepFrames(30);
  // Thirty frames are 0.5 s, the height of the pulse, where the holder is 1.3 times its size. The
  // label is a child of the holder and grows with it.
  EXPECT_NEAR(holder.GetTransform().GetLocalScale().x, 1.3f, 0.01f) << "scale after 0.5 s";
  // A second show in the middle of a pulse starts a new one from rest, which ends at rest.
  controller.ShowText();
  // Had the new pulse begun from the enlarged 1.3, or the old one run on towards 1.0, the scale
  // here would not be 1.3 again.
  scene.StepFrames(30);
  EXPECT_NEAR(holder.GetTransform().GetLocalScale().x, 1.3f, 0.01f);
  // Together with the 30 frames before, this makes 61, one frame past the full second of the
  // pulse.
  scene.StepFrames(31);
  EXPECT_NEAR(holder.GetTransform().GetLocalScale().x, 1.0f, 0.01f);
  controller.HideText();
  EXPECT_FALSE(text.IsEnabled());
}

TEST(WinAnimPlayerTest, PlayStartsEveryEffectAndStopEndsTheirEmission) {
  engine::Scene scene;
  std::vector<engine::Ref<engine::ParticleSystem>> effects;
  for (int i = 0; i < 3; ++i) {
    auto& effect = scene.CreateObject("Confetti").AddComponent<engine::ParticleSystem>();
    // With automatic play off, emission seen after Play() can be put down to the player.
    effect.playOnAwake = false;
    effects.emplace_back(effect);
  }
  auto& player = scene.CreateObject("Win Anim").AddComponent<WinAnimPlayer>();
  player.SetSources(effects);
  scene.Start();
  player.Play();
  for (const auto& effect : effects) EXPECT_TRUE(effect->IsEmitting());
  player.Stop();
  for (const auto& effect : effects) EXPECT_FALSE(effect->IsEmitting());
}

}  // namespace
