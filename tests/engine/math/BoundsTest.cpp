/*
 * Checks a box given by its min and max corners: where a ray enters it and how it grows around
 * points. The ray cases are rows of one parameterised test against a fixed box, and a row's
 * distance is compared only when it expects a hit.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct RayCase {
  const char* name;
  vec3 origin;
  vec3 direction;
  bool hits;
  // Counted in lengths of the direction vector, and 0 when the ray starts inside.
  float distance;
};

class BoundsRayTest : public ::testing::TestWithParam<RayCase> {};

// The box from (-1, -1, -1) to (1, 2, 1).
TEST_P(BoundsRayTest, IntersectRay) {
  const Bounds box{vec3(-1.0f, -1.0f, -1.0f), vec3(1.0f, 2.0f, 1.0f)};
  float distance = -1.0f;
  EXPECT_EQ(box.IntersectRay(GetParam().origin, GetParam().direction, distance), GetParam().hits);
  if (GetParam().hits) {
    EXPECT_NEAR(distance, GetParam().distance, 1e-5f);
  }
}

// The near face is at z = -1, so from z = -5 the distance is 4 along (0, 0, 1) but 2 along (0, 0,
// 2). MissesTheCorner is within the box's x range from t = 2 to t = 4, yet z reaches -1 only at t
// = 5.
INSTANTIATE_TEST_SUITE_P(Rays, BoundsRayTest,
                         ::testing::Values(RayCase{"StraightOn", {0, 0, -5}, {0, 0, 1}, true, 4.0f},
                                           RayCase{"FromTheOtherSide", {0, 0, 5}, {0, 0, -1}, true, 4.0f},
                                           RayCase{"DistanceInDirectionLengths", {0, 0, -5}, {0, 0, 2}, true, 2.0f},
                                           RayCase{"Diagonal", {-3, -3, 0}, {1, 1, 0}, true, 2.0f},
                                           RayCase{"FromInside", {0.5f, 0, 0}, {1, 0, 0}, true, 0.0f},
                                           RayCase{"BoxBehind", {0, 0, 5}, {0, 0, 1}, false, 0.0f},
                                           RayCase{"PassesBeside", {0, 3, -5}, {0, 0, 1}, false, 0.0f},
                                           RayCase{"ParallelOutsideSlab", {2, 0, -5}, {0, 0, 1}, false, 0.0f},
                                           RayCase{"MissesTheCorner", {-3, 0, -3}, {1, 0, 0.4f}, false, 0.0f},
                                           RayCase{"GrazesAnEdge", {1, 2, -5}, {0, 0, 1}, true, 4.0f},
                                           RayCase{"ZeroDirectionInside", {0, 0, 0}, {0, 0, 0}, true, 0.0f},
                                           RayCase{"ZeroDirectionOutside", {0, 5, 0}, {0, 0, 0}, false, 0.0f}),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(BoundsTest, EncapsulateGrowsToHoldPoints) {
  // The box starts as the single point at the origin. The first point then moves max x, min y and
  // max z, the second min x and max y.
  Bounds box{vec3(0.0f), vec3(0.0f)};
  box.Encapsulate(vec3(2.0f, -1.0f, 0.5f));
  box.Encapsulate(vec3(-1.0f, 3.0f, 0.0f));
  EXPECT_EQ(box.min, vec3(-1.0f, -1.0f, 0.0f));
  EXPECT_EQ(box.max, vec3(2.0f, 3.0f, 0.5f));
  EXPECT_EQ(box.Size(), vec3(3.0f, 4.0f, 0.5f));
  EXPECT_TRUE(box.Contains(vec3(0.0f, 2.0f, 0.25f)));
}

}  // namespace
}  // namespace engine
