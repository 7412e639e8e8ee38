/*
 * Checks the bounds, edge cases and repeatability of the random number generator. Integer ranges
 * leave out their upper end while float ranges may reach it. Seeds are fixed, so each run sees the
 * same draws.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, IntRangeExcludesTheUpperEnd) {
  engine::Random random(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // Comparing the whole set also demands that each of the five values turns up within the 2000
  // draws.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, IntRangeOfEmptyOrReversedSpanGivesTheLowerEnd) {
  engine::Random random(1);
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
  EXPECT_EQ(random.Range(0, 1), 0);
}

TEST(Random, IntRangeHandlesTheWholeIntSpan) {
  engine::Random random(9);
  for (int i = 0; i < 1000; ++i) {
    // The span is 2^32 - 1, too large for an int, so computing it as a plain int difference would
    // overflow.
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, FloatRangeIncludesBothEndsAndNothingOutside) {
  engine::Random random(2);
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    const float unit = random.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeTopDrawStaysInsideDespiteRounding) {
  // This seed's first draw reads exactly 1; -3 + (-0.8 - -3) rounds to just above -0.8.
  constexpr std::uint32_t kTopDrawSeed = 14784396u;
  // The probe uses up its first draw to confirm the seed; a second generator is needed to spend
  // that same draw on the range.
  engine::Random probe(kTopDrawSeed);
  ASSERT_EQ(probe.Value(), 1.0f);
  engine::Random random(kTopDrawSeed);
  EXPECT_EQ(random.Range(-3.0f, -0.8f), -0.8f);
}

TEST(Random, SameSeedGivesTheSameSequence) {
  engine::Random a(42);
  engine::Random b(99);
  b.SetSeed(42);
  for (int i = 0; i < 100; ++i) {
    // Integer and float draws alternate, so the two generators must also advance alike for each
    // kind.
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
  }
  // The draws are the engine's own arithmetic on mt19937: fixed for a seed on every platform.
  engine::Random fixed(5489u);
  // 5489 is the default seed of the standard mt19937, and 3499211612 is its first output.
  EXPECT_EQ(fixed.Next(), 3499211612u);
}

}  // namespace
