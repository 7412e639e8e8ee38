#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(PerlinNoise, Noise_StaysWithinZeroToOneAndSpreadsAroundAHalf) {
  double sum = 0.0;
  float lowest = 1.0f;
  float highest = 0.0f;
  int count = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      const float n = Math::PerlinNoise(i * 0.173f - 17.0f, j * 0.131f + 3.5f);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
      sum += n;
      ++count;
    }
  }
  EXPECT_NEAR(sum / count, 0.5, 0.05);
  // Not a flat field: the values use a good part of the range.
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
}

TEST(PerlinNoise, Noise_IsSmoothInBothCoordinates) {
  // A small step moves the value by at most a bounded slope times the step, in x and y,
  // also across whole-number lattice lines.
  const float h = 1e-3f;
  float steepest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    const float x = -5.0f + i * 0.0371f;
    const float y = 2.0f + i * 0.0293f;
    const float n = Math::PerlinNoise(x, y);
    steepest = std::max(steepest, std::abs(Math::PerlinNoise(x + h, y) - n) / h);
    steepest = std::max(steepest, std::abs(Math::PerlinNoise(x, y + h) - n) / h);
  }
  EXPECT_LT(steepest, 2.0f);
  EXPECT_GT(steepest, 0.05f);
  EXPECT_FLOAT_EQ(Math::PerlinNoise(4.0f, 7.0f), 0.5f);
}

TEST(PerlinNoise, Noise_GivesTheSameValueForTheSamePoint) {
  EXPECT_EQ(Math::PerlinNoise(12.25f, 0.75f), Math::PerlinNoise(12.25f, 0.75f));
  EXPECT_NE(Math::PerlinNoise(12.25f, 0.75f), Math::PerlinNoise(0.75f, 12.25f));
}

}  // namespace
}  // namespace engine
