/*
 * Checks a range of floats: how it is built, how values map into and out of it, and how it draws
 * random values. Most mapping cases share one table over the range 2 to 5.
 */
#include "game/foundation/FloatRange.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatRange, Construction_MaxBelowMinIsRaisedToMin) {
  const FloatRange swapped(5.0f, 2.0f);
  EXPECT_EQ(swapped.Min(), 5.0f);
  EXPECT_EQ(swapped.Max(), 5.0f);
  const FloatRange single(4.0f);
  EXPECT_EQ(single.Min(), 4.0f);
  EXPECT_EQ(single.Max(), 4.0f);
  EXPECT_EQ(FloatRange(2.0f, 5.0f).Avg(), 3.5f);
}

// Writing the fields directly goes round the constructor, so a max below min stays.
TEST(FloatRange, AuthoredValuesAreTakenAsTheyAre) {
  FloatRange authored;
  authored.min = 3.0f;
  authored.max = 1.0f;
  EXPECT_EQ(authored.Max(), 1.0f);
}

struct Case {
  // The same input goes to all four methods. Lerp(0.5) gives 2 + 0.5 * 3 = 3.5, and
  // InverseLerp(3.5) gives 1.5 / 3 = 0.5.
  float input;
  float lerp;
  float inverseLerp;
  bool inRange;
  float clamp;
};

TEST(FloatRange, LerpInverseLerpIsInRangeClamp_OverRangeTwoToFive) {
  const FloatRange range(2.0f, 5.0f);
  const Case cases[] = {
      {-1.0f, 2.0f, 0.0f, false, 2.0f}, {0.0f, 2.0f, 0.0f, false, 2.0f}, {0.5f, 3.5f, 0.0f, false, 2.0f},
      {1.5f, 5.0f, 0.0f, false, 2.0f},  {2.0f, 5.0f, 0.0f, true, 2.0f},  {3.5f, 5.0f, 0.5f, true, 3.5f},
      {5.0f, 5.0f, 1.0f, true, 5.0f},   {9.0f, 5.0f, 1.0f, false, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_FLOAT_EQ(range.Lerp(c.input), c.lerp);
    EXPECT_FLOAT_EQ(range.InverseLerp(c.input), c.inverseLerp);
    EXPECT_EQ(range.IsInRange(c.input), c.inRange);
    EXPECT_FLOAT_EQ(range.Clamp(c.input), c.clamp);
  }
}

// The width is 0 here, so a plain division by it would not give a usable number.
TEST(FloatRange, InverseLerpOfEmptyRangeIsZero) {
  EXPECT_EQ(FloatRange(4.0f).InverseLerp(4.0f), 0.0f);
  EXPECT_EQ(FloatRange(4.0f).InverseLerp(10.0f), 0.0f);
}

TEST(FloatRange, RandomValueStaysInsideAndRepeatsForASeed) {
  const FloatRange range(-2.0f, 3.0f);
  engine::Random a(7);
  engine::Random b(7);
  for (int i = 0; i < 1000; ++i) {
    const float value = range.RandomValueInRange(a);
    ASSERT_TRUE(range.IsInRange(value)) << value;
    ASSERT_EQ(value, range.RandomValueInRange(b));
  }
  engine::Random random(1);
  EXPECT_EQ(FloatRange(6.0f).RandomValueInRange(random), 6.0f);
}

}  // namespace
