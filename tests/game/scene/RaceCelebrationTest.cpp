/*
 * Checks the colours a level is given and the show after a win, in a whole race run through the
 * fixture. The palette from RaceCelebration::GroundColors is the shared reference: one test finds
 * the loaded level's pick in it, another holds every entry to the same limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RaceFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/TextLabel3D.h"
#include "game/flow/LevelGroundMaterial.h"
#include "game/hud/RaceCelebration.h"
#include "game/world/WorldMaterials.h"

namespace {

TEST(RaceCelebrationTest, EveryLevelsSnowFieldsShareOneMaterialTintedWithALevelColour) {
  RaceFixture race;
  race.Frames(2);
  const std::shared_ptr<engine::Material>& ground = race.scene.GetSystem<LevelGroundMaterial>().Get();
  engine::SceneObject* fields = race.scene.FindObject("Snow Fields");
  ASSERT_NE(fields, nullptr);
  const std::vector<engine::MeshRenderer*> pieces = fields->GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_FALSE(pieces.empty());
  // Compares pointers, so an equal copy of the material would fail.
  for (const engine::MeshRenderer* piece : pieces) EXPECT_EQ(piece->GetSharedMaterial(), ground.get());
  const engine::vec4 color = ground->GetColor(engine::Shader::PropertyToID("_Color"));
  const std::vector<LevelColors> choices = RaceCelebration::GroundColors();
  // Any entry of the palette will do, but it must match exactly. The found entry then gives the
  // fog and sky colours to expect.
  const auto picked =
      std::find_if(choices.begin(), choices.end(), [&color](const LevelColors& c) { return c.Ground == color; });
  ASSERT_NE(picked, choices.end());
  // The sky and the fog follow the same pick.
  EXPECT_EQ(race.scene.GetSystem<engine::RenderSettings>().fogColor, engine::vec3(picked->Horizon));
  EXPECT_EQ(race.scene.GetSystem<WorldMaterials>().Sky()->GetColor(engine::Shader::PropertyToID("_ZenithColor")),
            picked->Zenith);
}

// Rec. 709 weights, which add up to 1: white gives 1, a grey of 0.9 gives 0.9, and alpha plays no
// part.
float Luminance(engine::vec4 c) {
  return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

TEST(RaceCelebrationTest, EveryLevelColourKeepsTheSnowApartFromTheWhiteRoadUnderAMatchingSky) {
  for (const LevelColors& c : RaceCelebration::GroundColors()) {
    SCOPED_TRACE(testing::PrintToString(c.Ground));
    // A clear step below the road's white, yet still snow.
    EXPECT_GE(Luminance(c.Ground), 0.82f);
    EXPECT_LE(Luminance(c.Ground), 0.95f);
    EXPECT_LT(Luminance(c.Shade), Luminance(c.Ground));
    EXPECT_GT(Luminance(c.Horizon), Luminance(c.Zenith));
    for (const engine::vec4& part : {c.Ground, c.Shade, c.Horizon, c.Zenith}) EXPECT_EQ(part.w, 1.0f);
  }
}

TEST(RaceCelebrationTest, AWonRaceShowsThePraiseAndConfettiUntilTheNextLevelLoads) {
  // Without bots the player has nobody to lose to, so finishing is winning.
  RaceFixture race(0);
  race.Frames(35);
  engine::Transform* praise = race.built.camera->GetTransform().Find("Praise");
  ASSERT_NE(praise, nullptr);
  engine::TextLabel3D& text = *praise->GetSceneObject().GetComponent<engine::TextLabel3D>();
  EXPECT_FALSE(text.IsEnabled());
  race.Press();
  // Both waits are needed: before the start Started() is false as well, so the second alone would
  // end at once.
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
  // No frame is stepped after the click, so loading the next level must itself hide the text and
  // stop the confetti.
  race.Ui().OnNextLevelBtnClick();
  EXPECT_FALSE(text.IsEnabled());
  EXPECT_FALSE(confetti.IsEmitting());
}

}  // namespace
