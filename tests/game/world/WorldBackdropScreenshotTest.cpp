#include "game/world/WorldBackdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/world/BackdropMeshes.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec3;
using engine::vec4;

// The far world drawn headless round a camera that looks level at the horizon, with
// the race's sun. A few things a player would see, not exact pixels.
class WorldBackdropScreenshotTest : public testsupport::HeadlessGlTest {
 protected:
  int ScreenWidth() const override { return 96; }
  int ScreenHeight() const override { return 128; }

  // Looks level at `headingDegrees`, or straight at the sun.
  void Draw(float headingDegrees, bool atTheSun = false) {
    scene.GetLog().SetEcho(false);
    scene.GetScreen() = {ScreenWidth(), ScreenHeight()};
    scene.GetSystem<engine::ForwardRenderer>();
    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<engine::Light>();
    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(vec3(30.0f, -12.0f, 200.0f));
    cameraObject.GetTransform().SetEulerAngles(vec3(0.0f, headingDegrees, 0.0f));
    if (atTheSun) cameraObject.GetTransform().SetForward(-sun.GetTransform().Forward());
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->backgroundColor = vec4(1.0f, 0.0f, 1.0f, 1.0f);
    WorldBackdrop::Build(scene);
    scene.Start();
    scene.StepFrames(2);
    ASSERT_TRUE(engine::Screenshot::Read(pixels, width, height));
  }

  // Pixel colour 0..1; y counts rows from the bottom.
  vec3 Pixel(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return vec3(p[0], p[1], p[2]) / 255.0f;
  }

  // Largest difference of brightness along one row.
  float RowSpread(int y) const {
    float low = 3.0f, high = 0.0f;
    for (int x = 0; x < width; ++x) {
      const vec3 c = Pixel(x, y);
      low = std::min(low, c.x + c.y + c.z);
      high = std::max(high, c.x + c.y + c.z);
    }
    return high - low;
  }

  engine::Scene scene;
  engine::Camera* camera = nullptr;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

class WorldBackdropHeadings : public WorldBackdropScreenshotTest, public testing::WithParamInterface<float> {};

TEST_P(WorldBackdropHeadings, ShowsAGradientSkyOverMountainsWhereverTheCameraLooks) {
  Draw(GetParam());
  ASSERT_FALSE(pixels.empty());
  // Nothing above the dome's rim is left at the clear colour: the sky closes the view
  // all round down to a little below the horizon (the race's ground covers the rest).
  const float rimSlope = std::tan(BackdropMeshes::SkyRimDegrees * engine::Math::Deg2Rad) /
                         std::tan(camera->fieldOfView * 0.5f * engine::Math::Deg2Rad);
  const int rimRow = static_cast<int>(std::ceil((0.5f + 0.5f * rimSlope) * static_cast<float>(height))) + 1;
  ASSERT_LT(rimRow, height / 2);
  for (int y = rimRow; y < height; y += 4)
    for (int x = 0; x < width; x += 4) {
      const vec3 c = Pixel(x, y);
      ASSERT_FALSE(c.x > 0.9f && c.y < 0.1f && c.z > 0.9f) << "clear colour at " << x << ", " << y;
    }
  // The top of the screen is a deeper blue than the sky low over the horizon.
  const vec3 top = Pixel(width / 2, height - 1);
  const vec3 low = Pixel(width / 2, height / 2 + 2);
  EXPECT_GT(top.z, top.x + 0.1f) << "the zenith is not blue";
  EXPECT_GT(glm::length(top - low), 0.08f) << "the sky is one flat colour";
  // Just above the horizon mountains stand against the sky, so a row there is not uniform.
  float spread = 0.0f;
  for (int y = height / 2 + 1; y < height / 2 + 14; ++y) spread = std::max(spread, RowSpread(y));
  EXPECT_GT(spread, 0.12f) << "no mountains on the horizon";
}

INSTANTIATE_TEST_SUITE_P(Headings, WorldBackdropHeadings, testing::Values(0.0f, 90.0f, 180.0f, 270.0f));

TEST_F(WorldBackdropScreenshotTest, ShowsTheSunDiscWhereTheSunIs) {
  Draw(0.0f, true);
  ASSERT_FALSE(pixels.empty());
  // The disc (about 6 pixels across its full core here) in warm white, in a blue sky.
  for (const vec3 c : {Pixel(width / 2, height / 2), Pixel(width / 2 + 3, height / 2 - 2)}) {
    EXPECT_GT(c.x, 0.97f);
    EXPECT_GT(c.y, 0.95f);
    EXPECT_GT(c.z, 0.88f);
  }
  const vec3 beside = Pixel(width / 2 + 24, height / 2);
  EXPECT_LT(beside.x, 0.9f) << "the disc is too wide";
}

}  // namespace
