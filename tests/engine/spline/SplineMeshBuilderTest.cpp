/*
 * Builds road meshes from one winding, downhill curve and compares them with samples of that
 * curve. The checks rely on the vertex layout: rows follow the clip range from start to end, and
 * with the default columns each row is a left vertex followed by a right one. Settings a test
 * leaves alone keep their defaults, and some expected numbers depend on these.
 */
#include "engine/spline/SplineMeshBuilder.h"

#include <gtest/gtest.h>

#include "engine/spline/SplineCurve.h"

namespace engine {
namespace {

class SplineMeshBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    curve.Build(
        {{{0, 0, 0}, {0, 1, 0}}, {{5, -2, 20}, {0, 1, 0}}, {{-5, -4, 40}, {0.2f, 1, 0}}, {{0, -6, 60}, {0, 1, 0}}});
  }

  SplineCurve curve;
};

TEST_F(SplineMeshBuilderTest, Mesh_UvsSpanTheWidthAndTheClipRange) {
  SplineMeshBuilder::Settings settings;
  settings.from = 0.25;
  settings.to = 0.5;
  settings.width = 8.0f;
  settings.rowLength = 2.0f;
  const Mesh mesh = SplineMeshBuilder::Build(curve, settings);
  // More than four vertices also keeps the divisor `rows - 1` below from being zero.
  ASSERT_GT(mesh.VertexCount(), 4);
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());

  const int rows = mesh.VertexCount() / 2;
  // Rows may be closer together than `rowLength` but not further apart: a stretch of 15 units at 2
  // units a row needs at least 8 strips, so 9 rows.
  EXPECT_GE(rows - 1, static_cast<int>(std::ceil(curve.CalculateLength(0.25, 0.5) / 2.0)));
  for (int r = 0; r < rows; ++r) {
    const vec2 left = mesh.uvs[2 * r];
    const vec2 right = mesh.uvs[2 * r + 1];
    EXPECT_EQ(left.x, 0.0f);
    EXPECT_EQ(right.x, 1.0f);
    EXPECT_FLOAT_EQ(left.y, static_cast<float>(r) / (rows - 1));
    // The row is centred on the curve at its percent, across the road, `width` wide.
    const SplineSample s = curve.Evaluate(0.25 + 0.25 * r / (rows - 1));
    const vec3 middle = 0.5f * (mesh.positions[2 * r] + mesh.positions[2 * r + 1]);
    EXPECT_LT(glm::length(middle - s.position), 1e-4f);
    EXPECT_NEAR(glm::length(mesh.positions[2 * r + 1] - mesh.positions[2 * r]), 8.0f, 1e-4f);
    EXPECT_GT(glm::dot(mesh.positions[2 * r + 1] - mesh.positions[2 * r], s.Right()), 0.0f);
  }
}

// Three columns bring inner vertices into the check as well as the two edges. The cross product's
// length is twice the triangle's area, so the strict comparison also rejects triangles without
// area.
TEST_F(SplineMeshBuilderTest, Mesh_TrianglesTurnClockwiseSeenFromAbove) {
  SplineMeshBuilder::Settings settings;
  settings.columns = 3;
  const Mesh mesh = SplineMeshBuilder::Build(curve, settings);
  ASSERT_GT(mesh.TriangleCount(), 0);
  for (int i = 0; i < mesh.TriangleCount(); ++i) {
    const vec3 a = mesh.positions[mesh.indices[3 * i]];
    const vec3 b = mesh.positions[mesh.indices[3 * i + 1]];
    const vec3 c = mesh.positions[mesh.indices[3 * i + 2]];
    // Left-handed: a clockwise turn seen from above has its cross product pointing up.
    const vec3 n = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(n, mesh.normals[mesh.indices[3 * i]]), 0.0f) << i;
  }
}

TEST_F(SplineMeshBuilderTest, Mesh_NeighbouringClipRangesMeetWithoutAGap) {
  SplineMeshBuilder::Settings first;
  first.from = 0.0;
  first.to = 1.0 / 3.0;
  SplineMeshBuilder::Settings second = first;
  second.from = 1.0 / 3.0;
  second.to = 2.0 / 3.0;
  const Mesh a = SplineMeshBuilder::Build(curve, first);
  const Mesh b = SplineMeshBuilder::Build(curve, second);
  // The last two vertices of one mesh are its final row and must meet the first row of the next,
  // left with left and right with right.
  EXPECT_LT(glm::length(a.positions[a.VertexCount() - 2] - b.positions[0]), 1e-5f);
  EXPECT_LT(glm::length(a.positions[a.VertexCount() - 1] - b.positions[1]), 1e-5f);
  const SplineSample start = curve.Evaluate(0.0);
  // The 5 units to each side are half of the default width, which this test leaves unset.
  EXPECT_LT(glm::length(a.positions[0] - (start.position - start.Right() * 5.0f)), 1e-4f);
  const SplineSample end = curve.Evaluate(2.0 / 3.0);
  EXPECT_LT(glm::length(b.positions[b.VertexCount() - 1] - (end.position + end.Right() * 5.0f)), 1e-4f);
}

TEST_F(SplineMeshBuilderTest, Mesh_IsPutIntoTheSpaceOfItsObject) {
  SplineMeshBuilder::Settings settings;
  const glm::mat4 toLocal = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 10.0f, 0.0f));
  const Mesh world = SplineMeshBuilder::Build(curve, settings);
  const Mesh local = SplineMeshBuilder::Build(curve, settings, toLocal);
  ASSERT_EQ(world.VertexCount(), local.VertexCount());
  // With two vertices a row, index 7 is the right end of row 3. The bounds must move up by 10 as
  // well, so they have to describe the converted positions.
  EXPECT_LT(glm::length(local.positions[7] - (world.positions[7] + vec3(0.0f, 10.0f, 0.0f))), 1e-4f);
  EXPECT_NEAR(local.GetBounds().min.y, world.GetBounds().min.y + 10.0f, 1e-4f);
}

TEST(SplineMeshBuilderEdges, Mesh_OfAnEmptyCurveOrZeroRangeStaysSafe) {
  SplineCurve empty;
  EXPECT_EQ(SplineMeshBuilder::Build(empty, {}).VertexCount(), 0);
  SplineCurve line;
  line.Build({{{0, 0, 0}, {0, 1, 0}}, {{0, 0, 10}, {0, 1, 0}}});
  SplineMeshBuilder::Settings settings;
  // With no length to cover and a row length of zero, the builder must still give one strip: two
  // rows of two vertices, joined by two triangles.
  settings.from = settings.to = 0.5;
  settings.rowLength = 0.0f;
  const Mesh mesh = SplineMeshBuilder::Build(line, settings);
  EXPECT_EQ(mesh.VertexCount(), 4);
  EXPECT_EQ(mesh.TriangleCount(), 2);
}

}  // namespace
}  // namespace engine
