#include <gtest/gtest.h>

#include <algorithm>

#include "RaceFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/TextLabel3D.h"
#include "game/flow/LevelGroundMaterial.h"
#include "game/hud/RaceCelebration.h"

namespace {

TEST(RaceCelebrationTest, EveryLevelsSnowFieldsShareOneMaterialTintedWithALevelColour) {
  RaceFixture race;
  race.Frames(2);
  const std::shared_ptr<engine::Material>& ground = race.scene.GetSystem<LevelGroundMaterial>().Get();
  engine::SceneObject* fields = race.scene.FindObject("Snow Fields");
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->GetComponent<engine::MeshRenderer>()->GetSharedMaterial(), ground.get());
  const engine::vec4 color = ground->GetColor(engine::Shader::PropertyToID("_Color"));
  const std::vector<LevelColors> choices = RaceCelebration::GroundColors();
  EXPECT_TRUE(
      std::any_of(choices.begin(), choices.end(), [&color](const LevelColors& c) { return c.Ground == color; }));
}

TEST(RaceCelebrationTest, AWonRaceShowsThePraiseAndConfettiUntilTheNextLevelLoads) {
  RaceFixture race(0);
  race.Frames(35);
  engine::Transform* praise = race.built.camera->GetTransform().Find("Praise");
  ASSERT_NE(praise, nullptr);
  engine::TextLabel3D& text = *praise->GetSceneObject().GetComponent<engine::TextLabel3D>();
  EXPECT_FALSE(text.IsEnabled());
  race.Press();
  ASSERT_TRUE(race.RunUntil([&race] { return race.Started(); }, 2.0f));
  ASSERT_TRUE(race.RunUntil([&race] { return !race.Started(); }, 60.0f));
  EXPECT_TRUE(text.IsEnabled());
  EXPECT_FALSE(text.GetText().empty());
  engine::Transform* burst = race.built.camera->GetTransform().Find("Confetti");
  ASSERT_NE(burst, nullptr);
  engine::ParticleSystem& confetti = *burst->GetSceneObject().GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(confetti.IsEmitting());
  race.Release();
  race.Frames(70);
  race.Ui().OnNextLevelBtnClick();
  EXPECT_FALSE(text.IsEnabled());
  EXPECT_FALSE(confetti.IsEmitting());
}

}  // namespace
