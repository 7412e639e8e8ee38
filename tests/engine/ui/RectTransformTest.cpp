#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace engine {
namespace {

void ExpectRect(const Rect& actual, vec2 min, vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

struct ScreenCase {
  int width;
  int height;
  float match;
  float expectedScale;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaleTest, ScaleFollowsWidthHeightOrTheirLogBlend) {
  const ScreenCase c = GetParam();
  UiTestScene ui(c.width, c.height);
  ui.canvas->matchWidthOrHeight = c.match;
  EXPECT_NEAR(ui.canvas->GetScaleFactor(), c.expectedScale, 1e-4f);
  EXPECT_NEAR(ui.canvas->GetCanvasSize().x, c.width / c.expectedScale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasScaleTest,
                         ::testing::Values(ScreenCase{1080, 1920, 0.0f, 1.0f}, ScreenCase{540, 960, 0.0f, 0.5f},
                                           ScreenCase{1080, 2340, 0.0f, 1.0f},
                                           ScreenCase{1080, 2340, 1.0f, 2340.0f / 1920.0f},
                                           // Half-way blend of 2x and 0.5x is 1x, not their mean.
                                           ScreenCase{2160, 960, 0.5f, 1.0f}));

TEST(RectTransform, AnchorsAndPivotGiveTheScreenRectangleAtReferenceAndOtherSizes) {
  struct Case {
    int width, height;
  };
  for (Case screen : {Case{1080, 1920}, Case{540, 960}, Case{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    UiTestScene ui(screen.width, screen.height);
    ui.scene.Start();
    const float s = ui.canvas->GetScaleFactor();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);

    // A 200 x 100 box anchored to the top-right corner, pivot at its top-right, 20 units in.
    RectTransform& corner = ui.AddRect("Corner", {1, 1}, {1, 1}, {200, 100}, {-20, -20});
    corner.SetPivot({1, 1});
    ExpectRect(corner.GetScreenRect(), {w - 220 * s, h - 120 * s}, {w - 20 * s, h - 20 * s});

    // A full-width bar along the bottom, 150 units tall, inset 40 on each side.
    RectTransform& bar = ui.AddRect("Bar", {0, 0}, {1, 0}, {-80, 150}, {0, 0});
    bar.SetPivot({0.5f, 0});
    ExpectRect(bar.GetScreenRect(), {40 * s, 0}, {w - 40 * s, 150 * s});

    // A child stretched over the left half of the bar.
    RectTransform& half = ui.AddRect("Half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, &bar.GetSceneObject());
    ExpectRect(half.GetScreenRect(), {40 * s, 0}, {w * 0.5f, 150 * s});

    // Centred by default: pivot and anchors in the middle.
    RectTransform& centre = ui.AddRect("Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, 0});
    EXPECT_NEAR(centre.GetScreenPosition().x, w * 0.5f + 10 * s, 1e-3f);
    EXPECT_NEAR(centre.GetScreenPosition().y, h * 0.5f, 1e-3f);
  }
}

TEST(RectTransform, ScreenResizeMovesAnchoredElementsAfterTheNextLayout) {
  UiTestScene ui(1080, 1920);
  ui.scene.Start();
  RectTransform& top = ui.AddRect("Top", {0.5f, 1}, {0.5f, 1}, {100, 100}, {0, -50});
  EXPECT_NEAR(top.GetScreenPosition().y, 1870.0f, 1e-3f);
  ui.scene.GetScreen() = {1080, 2400};
  ui.Frame();
  EXPECT_NEAR(top.GetScreenPosition().y, 2350.0f, 1e-3f);
}

TEST(RectTransform, RotationAndScaleTurnTheHitAreaAboutThePivot) {
  UiTestScene ui;
  ui.scene.Start();
  RectTransform& rect = ui.AddRect("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40});
  const vec2 centre{540, 960};
  EXPECT_TRUE(rect.ContainsScreenPoint(centre + vec2(190, 0)));
  EXPECT_FALSE(rect.ContainsScreenPoint(centre + vec2(0, 100)));
  rect.SetLocalRotation(90.0f);
  EXPECT_FALSE(rect.ContainsScreenPoint(centre + vec2(190, 0)));
  EXPECT_TRUE(rect.ContainsScreenPoint(centre + vec2(0, 190)));
  EXPECT_NEAR(rect.GetLocalRotation(), 90.0f, 1e-3f);
  rect.SetLocalScale({0.5f, 1, 1});  // local x lies along the screen's y now: half as long
  EXPECT_FALSE(rect.ContainsScreenPoint(centre + vec2(0, 190)));
  EXPECT_TRUE(rect.ContainsScreenPoint(centre + vec2(0, 90)));
}

TEST(RectTransform, MovingTheTransformBecomesTheNewAnchoredPosition) {
  UiTestScene ui(540, 960);  // scale 0.5: one canvas unit is half a pixel
  ui.scene.Start();
  RectTransform& hand = ui.AddRect("Hand", {0, 0}, {0, 0}, {50, 50}, {100, 100});
  hand.SetScreenPosition({300, 400});
  EXPECT_NEAR(hand.GetAnchoredPosition().x, 600.0f, 1e-3f);
  EXPECT_NEAR(hand.GetAnchoredPosition().y, 800.0f, 1e-3f);
  // Local positions are relative to the parent's pivot, the canvas centre (-540, -960 from its corner).
  hand.GetTransform().SetLocalPosition({-530, -940, 0});
  ui.Frame();
  EXPECT_NEAR(hand.GetAnchoredPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(hand.GetAnchoredPosition().y, 20.0f, 1e-3f);
  EXPECT_NEAR(hand.GetScreenPosition().y, 10.0f, 1e-3f);
  hand.SetAnchoredPosition({0, 0});
  EXPECT_NEAR(hand.GetScreenPosition().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
