#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DrawnRace.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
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

// The race camera does not clear the colour (the sky dome round it covers what the
// world leaves), so a frame must paint every pixel itself: one painted over a
// magenta target shows no magenta, at the start and well into the race.
TEST_F(RaceViewCoverageTest, RaceFramesPaintEveryPixelWithoutAColourClear) {
  engine::Scene scene;
  const RaceScene::Built built = BuildDrawnFirstLevel(scene, ScreenWidth(), ScreenHeight());
  EXPECT_FALSE(built.viewCamera->clearColor);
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
