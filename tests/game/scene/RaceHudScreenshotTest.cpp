#include "game/hud/RaceHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/ForwardRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/TestRoadScene.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec2;
using engine::vec4;

struct ScreenSize {
  int width;
  int height;
};

// The HUD over the test road, drawn headless at phone sizes. Checks a few things a
// player would notice, not exact pixels. With PENGUIN_HUD_SHOTS set to a folder the
// frames are written there too, for a look by eye.
class RaceHudScreenshotTest : public testsupport::HeadlessGlTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  int ScreenWidth() const override { return GetParam().width; }
  int ScreenHeight() const override { return GetParam().height; }

  void Build() {
    scene.GetLog().SetEcho(false);
    scene.GetScreen() = {ScreenWidth(), ScreenHeight()};
    scene.GetSystem<engine::ForwardRenderer>();
    TestRoadScene::Options road;
    road.scriptedPointer = true;
    TestRoadScene::Build(scene, road);
    hud = RaceHud::Build(scene);
    scene.Start();
  }

  void Frames(int count) { scene.StepFrames(count); }

  // Reads the frame; saves it when asked.
  void Capture(const std::string& name) {
    ASSERT_TRUE(engine::Screenshot::Read(pixels, width, height));
    if (const char* folder = std::getenv("PENGUIN_HUD_SHOTS")) {
      const std::string path =
          std::string(folder) + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
      engine::Screenshot::SavePng(path, scene.GetLog());
    }
  }

  vec4 Pixel(vec2 screen) const {
    const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, height - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }

  // Share of pixels in a screen rectangle that are near white.
  float WhiteShare(const engine::Rect& rect) const {
    int white = 0, all = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
        const vec4 c = Pixel(vec2(x, y));
        white += c.x > 0.9f && c.y > 0.9f && c.z > 0.9f ? 1 : 0;
        ++all;
      }
    return all ? static_cast<float>(white) / static_cast<float>(all) : 0.0f;
  }

  static engine::RectTransform& RectOf(engine::SceneObject& object) {
    return *object.GetComponent<engine::RectTransform>();
  }

  engine::Scene scene;
  RaceHud::Built hud;
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
};

TEST_P(RaceHudScreenshotTest, MidRaceShowsTheLevelLabelAndEveryRacersBar) {
  Build();
  Frames(5);
  Capture("start");
  hud.ui->HideTutorial();
  hud.ui->SetLevel(3);
  const float values[] = {0.42f, 0.3f, 0.55f, 0.2f};
  hud.ui->SetLevelProgress(values[0]);
  for (int bot = 0; bot < 3; ++bot) hud.botBars->SetProgress(bot, values[bot + 1], true);
  Frames(35);
  Capture("mid_race");

  // The label's glyphs are drawn: white pixels inside the level pill.
  engine::RectTransform& label = RectOf(hud.levelLabel->GetSceneObject());
  EXPECT_EQ(hud.levelLabel->GetText(), "Lv. 3");
  EXPECT_GT(WhiteShare(label.GetScreenRect()), 0.05f);

  // Each bar's fill shows its racer's colour half-way along the value it holds.
  const RaceHud::Options colours;
  for (std::size_t i = 0; i < hud.bars.size(); ++i) {
    engine::RectTransform& bar = RectOf(hud.bars[i]->GetSceneObject());
    const engine::Rect rect = bar.GetScreenRect();
    const vec4 pixel = Pixel(vec2(rect.min.x + rect.Width() * values[i] * 0.5f, rect.Center().y));
    const vec4 expected = colours.racerColors[i];
    EXPECT_NEAR(pixel.x, expected.x, 0.12f) << "bar " << i;
    EXPECT_NEAR(pixel.y, expected.y, 0.12f) << "bar " << i;
    EXPECT_NEAR(pixel.z, expected.z, 0.12f) << "bar " << i;
  }
  // The leader (bot 1) wears the crown.
  EXPECT_EQ(hud.firstPlace->GetCurrentFirstPlaceIndex(), 2);
}

TEST_P(RaceHudScreenshotTest, ResultPopupsAreCentredOnTheScreen) {
  Build();
  Frames(5);
  hud.ui->HideTutorial();
  // Short delays: the delays themselves are tested without drawing.
  hud.ui->SetLevelUpPopupShowDelay(0.1f);
  hud.ui->UpdatePlaceText(1);
  hud.ui->ShowLevelUp();
  Frames(36);
  Capture("level_complete");
  ASSERT_TRUE(hud.levelUpPanel->IsActiveSelf());
  engine::SceneObject& card = hud.levelUpPanel->GetTransform().Find("Card")->GetSceneObject();
  const engine::Rect rect = RectOf(card).GetScreenRect();
  EXPECT_NEAR(rect.Center().x, width * 0.5f, width * 0.02f);
  EXPECT_NEAR(rect.Center().y, height * 0.5f, height * 0.04f);
  // The card's face is white beside the trophy; the place text is drawn.
  EXPECT_GT(Pixel(vec2(rect.min.x + rect.Width() * 0.06f, rect.Center().y)).x, 0.95f);
  EXPECT_EQ(hud.placeText->GetText(), "1st Place");

  hud.nextLevelButton->Press();
  hud.ui->ShowGameOver();
  Frames(30);
  Capture("game_over");
  EXPECT_FALSE(hud.levelUpPanel->IsActiveSelf());
  EXPECT_TRUE(hud.gameOverPanel->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, RaceHudScreenshotTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}, ScreenSize{1080, 2400}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
