#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/debugui/DebugUi.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/hud/RaceHud.h"
#include "game/scene/TestRoadScene.h"
#include "support/HeadlessGl.h"

namespace {

constexpr int Width = 360;
constexpr int Height = 640;

// The test road with its HUD and the developer panel open, drawn headless. With
// PENGUIN_PANEL_SHOT set to a file name the frame is written there, for a look by eye.
class DeveloperPanelScreenshotTest : public testsupport::HeadlessGlTest {
 protected:
  int ScreenWidth() const override { return Width; }
  int ScreenHeight() const override { return Height; }
};

// Mean brightness (0..765) of a row of pixels from x0 to x1 at y, both from the top-left.
double RowBrightness(const std::vector<std::uint8_t>& rgba, int x0, int x1, int y) {
  double sum = 0.0;
  for (int x = x0; x < x1; ++x) {
    const std::size_t at = (static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4;
    sum += rgba[at] + rgba[at + 1] + rgba[at + 2];
  }
  return sum / (x1 - x0);
}

TEST_F(DeveloperPanelScreenshotTest, PanelShowsOverTheRoadAndTheHud) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  scene.GetScreen() = {Width, Height};
  scene.GetSystem<engine::ForwardRenderer>();
  TestRoadScene::Options road;
  road.scriptedPointer = true;
  TestRoadScene::Build(scene, road);
  RaceHud::Build(scene);
  scene.CreateObject("Developer Panel").AddComponent<DeveloperPanel>();
  scene.Start();
  scene.StepFrames(20);
  std::vector<std::uint8_t> closed;
  int width = 0, height = 0;
  ASSERT_TRUE(engine::Screenshot::Read(closed, width, height));

  scene.GetSystem<engine::DebugUi>().SetOpen(true);
  scene.StepFrames(20);
  std::vector<std::uint8_t> open;
  ASSERT_TRUE(engine::Screenshot::Read(open, width, height));
  ASSERT_EQ(width, Width);
  if (const char* file = std::getenv("PENGUIN_PANEL_SHOT")) engine::Screenshot::SavePng(file, scene.GetLog());

  // The snowy scene is bright; the panel's dark window sits below the HUD's top row
  // (the level label and the sound and haptics buttons stay as they were), covers
  // the upper part of the screen and leaves the middle of the road alone.
  const int topRow = static_cast<int>(Height * 0.05f);
  EXPECT_NEAR(RowBrightness(open, 20, Width - 20, topRow), RowBrightness(closed, 20, Width - 20, topRow), 120.0);
  // The window's title bar, just below its top edge.
  const int inWindow = static_cast<int>(Height * 0.1f) + 10;
  EXPECT_GT(RowBrightness(closed, 20, Width - 20, inWindow), 300.0);
  EXPECT_LT(RowBrightness(open, 20, Width - 20, inWindow), 150.0);
  const int belowWindow = static_cast<int>(Height * 0.60f);
  EXPECT_NEAR(RowBrightness(open, 20, Width - 20, belowWindow), RowBrightness(closed, 20, Width - 20, belowWindow),
              120.0);
}

}  // namespace
