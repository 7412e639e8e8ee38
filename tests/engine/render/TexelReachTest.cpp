#include "engine/render/TexelReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace {

using engine::TexelRect;
using engine::vec3;

// A flat square 10 x 10 units (x and z 0 .. 10, y 0) of two triangles, u = x / 10
// and v = z / 10: on a 100 x 100 target a texel is 0.1 units across.
engine::Mesh Square() {
  engine::Mesh mesh;
  mesh.positions = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(10, 0, 10), vec3(0, 0, 10)};
  mesh.uvs = {engine::vec2(0, 0), engine::vec2(1, 0), engine::vec2(1, 1), engine::vec2(0, 1)};
  mesh.indices = {0, 2, 1, 0, 3, 2};
  mesh.MarkChanged();
  return mesh;
}

struct BoxCase {
  const char* name;
  vec3 low, high;
};

class TexelsNearBoxCases : public ::testing::TestWithParam<BoxCase> {};

// The rectangle holds every texel whose centre lies in the box, and no texel more
// than two texels away from the box: a small brush on a large triangle reaches
// only the texels near it, not the whole triangle.
TEST_P(TexelsNearBoxCases, HoldsTheTexelsInTheBoxAndLittleMore) {
  const BoxCase& box = GetParam();
  const engine::Mesh mesh = Square();
  const TexelRect rect = engine::TexelsNearBox(mesh, 0, glm::mat4(1.0f), box.low, box.high, 100, 100);
  int inside = 0;
  for (int row = 0; row < 100; ++row) {
    for (int column = 0; column < 100; ++column) {
      const float x = (column + 0.5f) * 0.1f, z = (row + 0.5f) * 0.1f;
      if (x < box.low.x || x > box.high.x || z < box.low.z || z > box.high.z || box.low.y > 0 || box.high.y < 0)
        continue;
      ++inside;
      EXPECT_TRUE(column >= rect.x0 && column < rect.x1 && row >= rect.y0 && row < rect.y1)
          << box.name << ": texel " << column << ", " << row << " is left out";
    }
  }
  // Unclipped, each triangle near the box counts whole: a rectangle round the clipped one.
  const TexelRect loose = engine::TexelsNearBox(mesh, 0, glm::mat4(1.0f), box.low, box.high, 100, 100, false);
  if (!rect.IsEmpty()) {
    EXPECT_TRUE(loose.x0 <= rect.x0 && loose.y0 <= rect.y0 && loose.x1 >= rect.x1 && loose.y1 >= rect.y1) << box.name;
  }
  if (inside == 0) return;
  EXPECT_GE(rect.x0, static_cast<int>(std::floor(box.low.x * 10.0f)) - 2) << box.name;
  EXPECT_LE(rect.x1, std::min(100, static_cast<int>(std::ceil(box.high.x * 10.0f)) + 2)) << box.name;
  EXPECT_GE(rect.y0, static_cast<int>(std::floor(box.low.z * 10.0f)) - 2) << box.name;
  EXPECT_LE(rect.y1, std::min(100, static_cast<int>(std::ceil(box.high.z * 10.0f)) + 2)) << box.name;
}

INSTANTIATE_TEST_SUITE_P(TexelReach, TexelsNearBoxCases,
                         ::testing::Values(BoxCase{"inside one triangle", vec3(6.0f, -1, 1.0f), vec3(6.5f, 1, 1.4f)},
                                           BoxCase{"across the diagonal", vec3(4.0f, -1, 4.2f), vec3(5.5f, 1, 6.0f)},
                                           BoxCase{"over a corner", vec3(-3.0f, -1, 8.5f), vec3(0.7f, 1, 13.0f)},
                                           BoxCase{"a thin strip", vec3(5.0f, -1, -1.0f), vec3(5.05f, 1, 11.0f)},
                                           BoxCase{"over everything", vec3(-1, -1, -1), vec3(11, 1, 11)}));

TEST(TexelReach, BoxMissingTheSurfaceReachesNothingAndAValueNotFiniteReachesTheWholeTarget) {
  const engine::Mesh mesh = Square();
  // Beside the square, and above it: the triangles' boxes are flat.
  EXPECT_TRUE(engine::TexelsNearBox(mesh, 0, glm::mat4(1.0f), vec3(11, -1, 0), vec3(12, 1, 5), 100, 100).IsEmpty());
  EXPECT_TRUE(engine::TexelsNearBox(mesh, 0, glm::mat4(1.0f), vec3(2, 0.5f, 2), vec3(3, 1, 3), 100, 100).IsEmpty());
  const TexelRect whole = engine::TexelsNearBox(mesh, 0, glm::mat4(1.0f), vec3(NAN, 0, 0), vec3(1, 1, 1), 100, 100);
  EXPECT_EQ(whole.x0, 0);
  EXPECT_EQ(whole.y0, 0);
  EXPECT_EQ(whole.x1, 100);
  EXPECT_EQ(whole.y1, 100);
}

}  // namespace
