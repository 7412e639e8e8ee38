/*
 * Checks a sprite's world bounds by arithmetic alone, then its drawn colour by rendering a scene
 * and reading pixels back. The drawing fixture sets up a camera on the z axis facing the origin,
 * with black behind, so an expected pixel can be worked out from texture, tint and alpha. A change
 * to the sprite shows only after another Step, which draws a new frame.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

TEST(SpriteRendererTest, BoundsFollowTheSpriteSizeAndTransform) {
  Scene scene;
  SceneObject& object = scene.CreateObject("Wave");
  auto& sprite = object.AddComponent<SpriteRenderer>();
  EXPECT_EQ(sprite.GetLocalSize(), vec2(1.0f));  // solid quad without a sprite
  sprite.SetSprite(std::make_shared<Sprite>(Texture2D::Solid(200, 100, vec4(1.0f))));
  object.GetTransform().SetPosition(vec3(1.0f, 0.0f, 5.0f));
  object.GetTransform().SetLocalScale(vec3(2.0f));
  // Lying flat: local y turns onto world z.
  object.GetTransform().SetEulerAngles(vec3(90.0f, 0.0f, 0.0f));
  // 200 by 100 texels make 2 by 1 units, and the scale of 2 makes that 4 by 2. After the turn the
  // height of 2 lies along z, and y has no thickness.
  const Bounds b = sprite.GetBounds();
  EXPECT_NEAR(b.Size().x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.Size().y, 0.0f, 1e-4f);
  EXPECT_NEAR(b.Size().z, 2.0f, 1e-4f);
  EXPECT_NEAR(b.Center().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.Center().z, 5.0f, 1e-4f);
}

class SpriteRendererDrawTest : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    scene.GetScreen() = {ScreenWidth(), ScreenHeight()};
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    scene.GetSystem<ForwardRenderer>();
    // Fog would mix its own colour into the pixels the test compares.
    scene.GetSystem<RenderSettings>().fog = false;
    SceneObject& cameraObject = scene.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    // Over black, blending leaves just the sprite's colour times its alpha.
    camera.backgroundColor = vec4(0.0f, 0.0f, 0.0f, 1.0f);
    cameraObject.GetTransform().SetPosition(vec3(0.0f, 0.0f, -10.0f));
  }

  std::array<std::uint8_t, 4> Pixel(int x, int y) { return ScreenPixel(x, y); }

  Scene scene;
};

TEST_F(SpriteRendererDrawTest, DrawsTintedAndBlendedByAlpha) {
  SceneObject& object = scene.CreateObject("Icon");
  object.GetTransform().SetLocalScale(vec3(4.0f));
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(std::make_shared<Sprite>(Texture2D::Solid(100, 100, vec4(1.0f, 1.0f, 0.0f, 1.0f))));
  sprite.SetColor(vec4(1.0f, 0.0f, 1.0f, 0.5f));  // yellow x magenta = red, half covering black
  scene.Start();
  scene.Step(1.0f / 60.0f);
  const auto centre = Pixel(ScreenWidth() / 2, ScreenHeight() / 2);
  // Red is 1 x 1 x 0.5, about 128 of 255. Green is lost to the tint and blue to the texture, so
  // both are exactly 0.
  EXPECT_NEAR(centre[0], 128, 2);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(centre[2], 0);
  // 100 texels make 1 unit, scaled to 4, seen from 10 units away, so the corner pixel keeps the
  // background.
  EXPECT_EQ(Pixel(1, 1)[0], 0);  // the quad covers only the middle
  // The same pixel must fall back to the background once the next frame is drawn.
  sprite.SetAlpha(0.0f);
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(Pixel(ScreenWidth() / 2, ScreenHeight() / 2)[0], 0);
  EXPECT_TRUE(scene.GetLog().Messages(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
