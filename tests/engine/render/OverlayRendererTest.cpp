#include "engine/render/OverlayRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

using RGBA = std::array<std::uint8_t, 4>;

const vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const vec4 kBlue{0.0f, 0.0f, 1.0f, 0.5f};

// Submissions of two textures (or plain colour) in the order given; what the queue
// makes of them.
struct BatchCase {
  const char* name;
  // Per submission: the box's bottom-left corner (16 x 16 pixels) and whether it uses the second texture.
  std::vector<std::pair<vec2, bool>> rects;
  int batches;
};

class OverlayBatching : public ::testing::TestWithParam<BatchCase> {};

TEST_P(OverlayBatching, JoinsTheLatestBatchOfItsTextureOnlyPastWhatItDoesNotOverlap) {
  Scene scene;
  OverlayRenderer overlay(scene);
  const auto first = Texture2D::Solid(2, 2, vec4(1.0f));
  for (const auto& [corner, second] : GetParam().rects)
    overlay.DrawRect(corner, corner + vec2(16.0f), vec4(1.0f), second ? nullptr : first.get());
  EXPECT_EQ(overlay.GetQueuedBatchCount(), GetParam().batches);
  EXPECT_EQ(overlay.GetQueuedTriangleCount(), 2 * static_cast<int>(GetParam().rects.size()));
  overlay.Flush();
  EXPECT_EQ(overlay.GetQueuedBatchCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayBatching,
    ::testing::Values(
        BatchCase{"same texture in a row", {{{0, 0}, false}, {{0, 0}, false}}, 1},
        // A, B apart from the third, A again: the third joins the first batch.
        BatchCase{"past a batch it misses", {{{0, 0}, false}, {{40, 0}, true}, {{0, 20}, false}}, 2},
        // The third overlaps B, so it must stay on top of it.
        BatchCase{"not past a batch it overlaps", {{{0, 0}, false}, {{8, 8}, true}, {{12, 12}, false}}, 3},
        // Boxes that share only an edge share no pixel.
        BatchCase{"past a batch it only touches", {{{0, 0}, false}, {{16, 0}, true}, {{32, 0}, false}}, 2},
        // The fourth may not move back past the third, which it overlaps, to the second's batch.
        BatchCase{
            "stops at the first overlap", {{{0, 0}, false}, {{40, 0}, true}, {{40, 8}, false}, {{44, 20}, true}}, 4}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

class OverlayRendererTest : public testsupport::HeadlessGlTest {
 protected:
  RGBA Pixel(int x, int y) { return ScreenPixel(x, y); }
  Scene scene;
};

TEST_F(OverlayRendererTest, RegroupedBatchesDrawTheSamePictureAsSubmissionOrder) {
  // On black: red (textured), half-transparent blue (plain) over it, green
  // (textured) over that; green must stay on top where it overlaps blue, while a
  // plain yellow quad clear of green joins the blue batch.
  const auto white = Texture2D::Solid(2, 2, vec4(1.0f));
  OverlayRenderer overlay(scene);
  overlay.DrawRect(vec2(0.0f), vec2(64.0f), vec4(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
  overlay.DrawRect(vec2(0.0f), vec2(32.0f), kRed, white.get());
  overlay.DrawRect(vec2(16.0f), vec2(48.0f), kBlue, nullptr);
  overlay.DrawRect(vec2(40.0f), vec2(64.0f), kGreen, white.get());
  overlay.DrawRect(vec2(56.0f, 0.0f), vec2(64.0f, 8.0f), vec4(1.0f, 1.0f, 0.0f, 1.0f), nullptr);
  EXPECT_EQ(overlay.GetQueuedBatchCount(), 4);
  overlay.Flush();
  EXPECT_EQ(Pixel(60, 4), (RGBA{255, 255, 0, 255}));
  EXPECT_EQ(Pixel(4, 4), (RGBA{255, 0, 0, 255}));
  // Blue at half over red, over black.
  const RGBA overRed = Pixel(20, 20), overBlack = Pixel(36, 20);
  EXPECT_NEAR(overRed[0], 128, 2);
  EXPECT_NEAR(overRed[2], 128, 2);
  EXPECT_EQ(overBlack[0], 0);
  EXPECT_NEAR(overBlack[2], 128, 2);
  EXPECT_EQ(Pixel(44, 44), (RGBA{0, 255, 0, 255}));
}

TEST_F(OverlayRendererTest, PlainTrianglesBlendTheirCornerColoursAcrossAndOneColourOnesStayExact) {
  // A strip from red on the left to blue on the right beside a one-colour rectangle,
  // in one plain batch; then the rectangle alone, a batch whose triangles are each of
  // one colour.
  const OverlayVertex l0{vec2(0.0f, 0.0f), vec2(0.0f), kRed}, r0{vec2(32.0f, 0.0f), vec2(0.0f), kGreen};
  const OverlayVertex l1{vec2(0.0f, 16.0f), vec2(0.0f), kRed}, r1{vec2(32.0f, 16.0f), vec2(0.0f), kGreen};
  const OverlayVertex strip[6] = {l0, r0, r1, l0, r1, l1};
  const vec4 grey(0.4f, 0.6f, 0.2f, 1.0f);
  for (const bool withStrip : {true, false}) {
    SCOPED_TRACE(withStrip);
    OverlayRenderer overlay(scene);
    overlay.DrawRect(vec2(0.0f), vec2(64.0f), vec4(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
    if (withStrip) overlay.DrawTriangles(strip, nullptr);
    overlay.DrawRect(vec2(40.0f, 0.0f), vec2(56.0f, 16.0f), grey, nullptr);
    EXPECT_EQ(overlay.GetQueuedBatchCount(), 1);
    overlay.Flush();
    EXPECT_EQ(Pixel(48, 8), (RGBA{102, 153, 51, 255}));
    if (!withStrip) continue;
    const RGBA left = Pixel(2, 8), middle = Pixel(16, 8), right = Pixel(30, 8);
    EXPECT_GT(left[0], 220);
    EXPECT_GT(right[1], 220);
    EXPECT_NEAR(middle[0], 128, 8);
    EXPECT_NEAR(middle[1], 128, 8);
  }
}

// Plain rectangles (x0, y0, x1, y1 in pixels, colour) drawn in one queue.
struct Layer {
  vec4 box;
  vec4 color;
  float rotationDegrees = 0.0f;
};

TEST_F(OverlayRendererTest, FlattenedPlainLayersDrawTheSamePictureAsEachLayerInTurn) {
  // A half-transparent panel with tracks, an outline and fills over it at pixel and
  // half-pixel edges, one stack three deep, a turned quad among them (drawn as it
  // comes) and a textured quad between the layers; on a textured backdrop so the
  // blends show.
  const auto white = Texture2D::Solid(2, 2, vec4(1.0f));
  const std::vector<Layer> layers = {
      {{2.0f, 2.0f, 62.0f, 40.0f}, {0.05f, 0.09f, 0.22f, 0.55f}},
      {{5.5f, 30.0f, 58.5f, 36.0f}, {1.0f, 1.0f, 1.0f, 0.9f}},
      {{7.0f, 31.0f, 57.0f, 35.0f}, {0.05f, 0.09f, 0.22f, 0.85f}},
      {{7.0f, 31.0f, 30.25f, 35.0f}, {0.2f, 0.6f, 1.0f, 1.0f}},
      {{7.0f, 20.0f, 57.0f, 24.0f}, {0.05f, 0.09f, 0.22f, 0.85f}},
      {{20.0f, 10.0f, 44.0f, 28.0f}, {0.9f, 0.2f, 0.3f, 0.4f}, 20.0f},
      {{7.0f, 20.0f, 40.0f, 24.0f}, {0.9f, 0.3f, 0.3f, 0.7f}},
      {{40.0f, 6.0f, 70.0f, 16.0f}, {0.3f, 0.8f, 0.4f, 0.6f}},
  };
  auto backdrop = [&](OverlayRenderer& overlay) {
    overlay.DrawRect(vec2(0.0f), vec2(64.0f, 32.0f), vec4(0.9f, 0.5f, 0.1f, 1.0f), white.get());
    overlay.DrawRect(vec2(0.0f, 32.0f), vec2(64.0f), vec4(0.2f, 0.7f, 0.9f, 1.0f), white.get());
  };
  auto draw = [&](OverlayRenderer& overlay, std::size_t i) {
    const Layer& layer = layers[i];
    overlay.DrawRect(vec2(layer.box.x, layer.box.y), vec2(layer.box.z, layer.box.w), layer.color, nullptr,
                     vec4(0.0f, 0.0f, 1.0f, 1.0f), layer.rotationDegrees);
    if (i == 3) overlay.DrawRect(vec2(50.0f, 4.0f), vec2(60.0f, 12.0f), vec4(1.0f, 1.0f, 0.0f, 0.5f), white.get());
  };
  OverlayRenderer overlay(scene);
  // Each layer in a queue of its own: blended in turn.
  backdrop(overlay);
  overlay.Flush();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    draw(overlay, i);
    overlay.Flush();
  }
  std::vector<RGBA> inTurn;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) inTurn.push_back(Pixel(x, y));
  // All in one queue: the plain layers flattened.
  backdrop(overlay);
  for (std::size_t i = 0; i < layers.size(); ++i) draw(overlay, i);
  overlay.Flush();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const RGBA flat = Pixel(x, y), reference = inTurn[static_cast<std::size_t>(y * 64 + x)];
      for (int c = 0; c < 4; ++c)
        ASSERT_NEAR(flat[c], reference[c], 1) << "pixel " << x << ", " << y << " channel " << c;
    }
}

}  // namespace
}  // namespace engine
