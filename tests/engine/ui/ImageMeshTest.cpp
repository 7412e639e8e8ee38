#include "engine/ui/ImageMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Area(const std::vector<OverlayVertex>& v) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const vec2 a = v[i + 1].position - v[i].position;
    const vec2 b = v[i + 2].position - v[i].position;
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

const Rect kSquare{{-1, -1}, {1, 1}};

TEST(ImageMesh, RadialFillCoversItsShareOfTheRectangle) {
  // Exact for a square at eighths (the slice edges then meet corners or edge midpoints).
  for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
    std::vector<OverlayVertex> v;
    ImageMesh::Build(kSquare, {0, 0, 1, 1}, vec4(1), ImageFillMethod::Radial360, amount, 0, true, v);
    EXPECT_NEAR(Area(v), 4.0f * amount, 1e-4f) << amount;
  }
  std::vector<OverlayVertex> none;
  ImageMesh::Build(kSquare, {0, 0, 1, 1}, vec4(1), ImageFillMethod::Radial360, 0.0f, 0, true, none);
  EXPECT_TRUE(none.empty());
}

TEST(ImageMesh, RadialFillStartsAtItsOriginAndTurnsItsWay) {
  struct Case {
    int origin;
    bool clockwise;
    vec2 quadrant;  // signs of the quarter a 0.25 fill covers
  };
  // Screen y is up: clockwise from the bottom sweeps to the left.
  const Case cases[] = {
      {0, true, {-1, -1}}, {0, false, {1, -1}}, {2, true, {1, 1}}, {1, true, {1, -1}}, {3, false, {-1, -1}}};
  for (const Case& c : cases) {
    std::vector<OverlayVertex> v;
    ImageMesh::Build(kSquare, {0, 0, 1, 1}, vec4(1), ImageFillMethod::Radial360, 0.25f, c.origin, c.clockwise, v);
    ASSERT_FALSE(v.empty());
    for (const OverlayVertex& vertex : v) {
      EXPECT_GE(vertex.position.x * c.quadrant.x, -1e-5f) << c.origin << c.clockwise;
      EXPECT_GE(vertex.position.y * c.quadrant.y, -1e-5f) << c.origin << c.clockwise;
    }
  }
}

TEST(ImageMesh, StripFillsAndTextureCoordinatesFollowTheRectangle) {
  std::vector<OverlayVertex> v;
  const Rect rect{{10, 20}, {110, 70}};
  ImageMesh::Build(rect, {0.5f, 0.0f, 1.0f, 0.5f}, vec4(1), ImageFillMethod::Horizontal, 0.3f, 1, true, v);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(Area(v), 0.3f * 100 * 50, 1e-3f);
  for (const OverlayVertex& vertex : v) {
    EXPECT_GE(vertex.position.x, 80.0f - 1e-4f);  // from the right edge
    EXPECT_NEAR(vertex.uv.x, 0.5f + 0.5f * (vertex.position.x - 10) / 100, 1e-5f);
    EXPECT_NEAR(vertex.uv.y, 0.5f * (vertex.position.y - 20) / 50, 1e-5f);
  }
}

TEST(ImageMesh, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  const Rect wide{{0, 0}, {200, 40}};
  std::vector<OverlayVertex> v;
  ImageMesh::BuildSliced(wide, {0, 0, 1, 1}, vec4(10, 10, 10, 10), vec4(0.25f), vec4(1), v);
  ASSERT_EQ(v.size(), 9u * 6u);
  EXPECT_NEAR(Area(v), 200.0f * 40.0f, 1e-2f);
  // The bottom-left corner quad spans exactly the border and the border's texels.
  float maxX = 0.0f, maxU = 0.0f;
  for (std::size_t i = 0; i < 6; ++i) {
    maxX = std::max(maxX, v[i].position.x);
    maxU = std::max(maxU, v[i].uv.x);
  }
  EXPECT_FLOAT_EQ(maxX, 10.0f);
  EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST(ImageMesh, SlicedBordersWiderThanTheRectangleShrinkTogether) {
  // A 20-unit-wide pill with 16-unit borders: the left and right halves meet in the middle.
  const Rect narrow{{0, 0}, {20, 32}};
  std::vector<OverlayVertex> v;
  ImageMesh::BuildSliced(narrow, {0, 0, 1, 1}, vec4(16), vec4(0.5f), vec4(1), v);
  EXPECT_NEAR(Area(v), 20.0f * 32.0f, 1e-3f);
  for (const OverlayVertex& vertex : v) {
    EXPECT_GE(vertex.position.x, 0.0f);
    EXPECT_LE(vertex.position.x, 20.0f);
  }
}

TEST(ImageMesh, SlicedPlainPartsTileTheRectangleWithTheTexturedRest) {
  // A 100 x 40 rectangle, 10-unit borders on a texture whose borders are 0.25 of it;
  // the bands turn plain 0.2 in from the outer edges (left, bottom) and 0.5 (right),
  // the top band never does.
  const Rect rect{{0, 0}, {100, 40}};
  std::vector<OverlayVertex> textured, plain;
  ImageMesh::BuildSliced(rect, {0, 0, 1, 1}, vec4(10), vec4(0.25f), vec4(1), true, vec4(0.2f, 0.2f, 0.5f, -1.0f),
                         textured, plain);
  EXPECT_NEAR(Area(textured) + Area(plain), 100.0f * 40.0f, 1e-3f);
  // Centre 80 x 20, left 8 x 20, bottom 80 x 8, right 5 x 20.
  EXPECT_NEAR(Area(plain), 80.0f * 20.0f + 8.0f * 20.0f + 80.0f * 8.0f + 5.0f * 20.0f, 1e-3f);
  for (const OverlayVertex& v : plain) {
    // Plain parts keep texture coordinates that match their place (the same mapping as the textured slices).
    EXPECT_GE(v.position.x, 2.0f - 1e-4f);
    EXPECT_LE(v.position.x, 95.0f + 1e-4f);
    EXPECT_LE(v.position.y, 30.0f + 1e-4f);
    EXPECT_NEAR(v.uv.x,
                v.position.x < 10.0f   ? 0.25f * v.position.x / 10.0f
                : v.position.x > 90.0f ? 0.75f + 0.25f * (v.position.x - 90.0f) / 10.0f
                                       : 0.25f + 0.5f * (v.position.x - 10.0f) / 80.0f,
                1e-4f);
  }
  // Without plain parts everything stays textured, as the plain overload draws it.
  std::vector<OverlayVertex> all, none;
  ImageMesh::BuildSliced(rect, {0, 0, 1, 1}, vec4(10), vec4(0.25f), vec4(1), false, vec4(-1.0f), all, none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(all.size(), 9u * 6u);
}

}  // namespace
}  // namespace engine
