#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DrawnRace.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "support/HeadlessGl.h"

namespace {

class RaceViewCoverageTest : public testsupport::HeadlessGlTest {
 protected:
  int ScreenWidth() const override { return 180; }
  int ScreenHeight() const override { return 320; }
};

// The sky dome reaches only a little below the horizon and fades into the fog
// colour at its rim; the race camera clears to that colour, so a frame leaves no
// pixel unpainted and shows no seam under the rim: one painted over a magenta
// target shows no magenta, at the start and well into the race.
TEST_F(RaceViewCoverageTest, RaceFramesPaintEveryPixelAndClearToTheHorizonColour) {
  engine::Scene scene;
  const RaceScene::Built built = BuildDrawnFirstLevel(scene, ScreenWidth(), ScreenHeight());
  EXPECT_TRUE(built.viewCamera->clearColor);
  EXPECT_EQ(built.viewCamera->backgroundColor, engine::vec4(scene.GetSystem<engine::RenderSettings>().fogColor, 1.0f));
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  for (int moment = 0; moment < 2; ++moment) {
    SCOPED_TRACE(moment);
    scene.StepFrames(moment == 0 ? 2 : 500);
    engine::Graphics::SetRenderTarget(nullptr);
    engine::Graphics::ClearRenderTarget(true, true, engine::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    scene.StepFrames(1);
    ASSERT_TRUE(engine::Screenshot::Read(pixels, width, height));
    int unpainted = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      unpainted += pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255 ? 1 : 0;
    EXPECT_EQ(unpainted, 0);
  }
}

}  // namespace
