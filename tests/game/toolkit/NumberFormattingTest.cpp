/*
 * Pins the exact text and numbers that the toolkit helpers give for amounts, parsing, ranges,
 * bounded loops and preference migration. Most tests walk a table of inputs and expected answers,
 * with the failing input named through a trace. Formatting and parsing are tied together by a
 * round trip: text from DToStr has to come back through StrToD as the same double. The migration
 * tests rely on that too, since a converted preference is text that StrToD reads later. No state
 * is shared between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/toolkit/LongInt.h"
#include "game/toolkit/LongMax.h"
#include "game/toolkit/Loop.h"
#include "game/toolkit/NumberUtils.h"
#include "game/toolkit/PreferencesUtils.h"

using TalvoGames::Loop;
using TalvoGames::Tools::PreferencesUtils;
using TalvoGames::Tools::Extensions::NumberUtils;

namespace {

struct ShortFormCase {
  double value;
  const char* minified;
  const char* sixDigits;
};

const ShortFormCase kShortForms[] = {
    {0, "0", "0"},
    {999, "999", "999"},
    {1000, "1.00K", "1.000K"},
    {1234, "1.23K", "1.234K"},
    {9999, "9.99K", "9.999K"},
    {12345, "12.3K", "12.345K"},
    {99999, "99.9K", "99.999K"},
    {123456, "123K", "123.456K"},
    {999999, "999K", "999.999K"},
    {1e6, "1.00M", "1.000M"},
    {2.5e12, "2.50T", "2.500T"},
    {1e18, "1.00aa", "1.000aa"},
    {1.234e20, "123aa", "123.400aa"},
    {1e96, "1.00??", "1.000??"},
    {1e308, "100??", "100.000??"},
    {0.5, "0", "0"},
    {-1234.5, "-1234", "-1234"},
    // Cut from the digits a reader sees, so binary rounding never loses one.
    {1150, "1.15K", "1.150K"},
    {2e24, "2.00cc", "2.000cc"},
    {999.9999999999999, "999", "999"},
    // Fractions below 0.1 show their whole part.
    {0.05, "0", "0"},
};

}  // namespace

TEST(LongInt, ShortFormsCutToThreeDigitsWithSuffix) {
  for (const ShortFormCase& c : kShortForms) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(LongInt::MinifyDouble(c.value), c.minified);
    EXPECT_EQ(LongInt::Minify6DigitsDouble(c.value), c.sixDigits);
  }
}

TEST(LongInt, SuffixTableCoversEveryDigitGroup) {
  EXPECT_EQ(LongInt::ShortNumbers.size(), 33u);
  EXPECT_EQ(LongInt::Suffix(3), "");
  EXPECT_EQ(LongInt::Suffix(4), "K");
  EXPECT_EQ(LongInt::Suffix(16), "Q");
  EXPECT_EQ(LongInt::Suffix(19), "aa");
  EXPECT_EQ(LongInt::Suffix(96), "zz");
  EXPECT_EQ(LongInt::Suffix(97), "??");
  EXPECT_EQ(LongInt::Suffix(400), "??");
}

// Infinity and NaN have no digits to cut, so they bypass the suffix logic.
TEST(LongInt, NonFiniteAmountsShowTheirPlainText) {
  EXPECT_EQ(LongInt::MinifyDouble(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(LongInt::Minify6DigitsDouble(std::nan("")), "NaN");
}

TEST(LongInt, DollarFormPrefixesTheShortForm) {
  EXPECT_EQ(LongInt::MinifyDoubleDollar(1234), "$1.23K");
}

// Seventeen significant digits are enough to identify any double, at the price of tails such as
// 0.10000000000000001. The exponent form begins once the whole part needs more than 17 digits:
// 1e16 has 17 and stays plain, while 1e17 has 18.
TEST(NumberUtils, DToStrWritesGeneralFormatWith17Digits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1234.5, "1234.5"},
      {0.1, "0.10000000000000001"},
      {1e20, "1E+20"},
      {1e-5, "1.0000000000000001E-05"},
      {1e16, "10000000000000000"},
      {1e17, "1E+17"},
      {-2.5, "-2.5"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberUtils::DToStr(c.value), c.text);
}

// The values include both zeros, the extremes of the range and subnormals, where precision shrinks
// and a careless parser would flush to zero.
TEST(NumberUtils, DToStrRoundTripsEveryKindOfFiniteDouble) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           0.1,
                           1.0 / 3.0,
                           -123456.789,
                           1e308,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           2.2250738585072009e-308,
                           4.9406564584124654e-322,
                           9007199254740993.0,
                           123456789012345678.0};
  for (double v : values) {
    const std::string text = NumberUtils::DToStr(v);
    SCOPED_TRACE(text);
    const double back = NumberUtils::StrToD(text);
    // -0.0 == 0.0 is true, so the equality check below cannot notice a lost minus sign.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
    EXPECT_EQ(back, v);
  }
}

// Empty text is a valid zero, but text made of blanks alone throws. Overflow and underflow are not
// errors: they give a signed infinity or zero. Trailing characters, decimal commas, hex and an
// unfinished exponent are rejected as a whole, with no partial result.
TEST(NumberUtils, StrToDReadsEmptyAsZeroAndRejectsNonNumbers) {
  EXPECT_EQ(NumberUtils::StrToD(""), 0.0);
  EXPECT_EQ(NumberUtils::StrToD(" 42 "), 42.0);
  EXPECT_EQ(NumberUtils::StrToD("+1.5E+3"), 1500.0);
  EXPECT_EQ(NumberUtils::StrToD("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumberUtils::StrToD("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumberUtils::StrToD("1e-400"), 0.0);
  EXPECT_EQ(NumberUtils::StrToD("-Infinity"), -std::numeric_limits<double>::infinity());
  for (const char* bad : {"abc", "12abc", "1,5", "   ", "+-1", "0x10", "1e"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(NumberUtils::StrToD(bad), std::invalid_argument);
  }
}

// The choice between grouping and the short form is made on the value before rounding. 999999.6 is
// still below one million, so it is grouped and then rounds up to "1,000,000" instead of becoming
// "1.00M". Negative amounts stay below the limit whatever their size, and -0.4 rounds to zero
// without keeping its sign.
TEST(NumberUtils, DToStrMinifiedGroupsBelowOneMillion) {
  EXPECT_EQ(NumberUtils::DToStrMinified(999999), "999,999");
  EXPECT_EQ(NumberUtils::DToStrMinified(1e6), "1.00M");
  EXPECT_EQ(NumberUtils::DToStrMinified(999999.6), "1,000,000");
  EXPECT_EQ(NumberUtils::DToStrMinified(1234.5), "1,235");
  EXPECT_EQ(NumberUtils::DToStrMinified(12), "12");
  EXPECT_EQ(NumberUtils::DToStrMinified(-1234567), "-1,234,567");
  EXPECT_EQ(NumberUtils::DToStrMinified(-0.4), "0");
}

// The sign of an infinity is lost on purpose here: negative infinity also becomes the positive
// maximum. Finite values pass through unchanged, and NaN does not count as infinite.
TEST(NumberUtils, CaptureTurnsBothInfinitiesIntoTheLargestDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(NumberUtils::Capture(-inf), std::numeric_limits<double>::max());
  EXPECT_EQ(NumberUtils::Capture(inf), std::numeric_limits<double>::max());
  EXPECT_EQ(NumberUtils::Capture(-5.0), -5.0);
  EXPECT_TRUE(NumberUtils::IsInfinity(-inf));
  EXPECT_FALSE(NumberUtils::IsInfinity(std::nan("")));
}

// Remap takes the position within the source range and applies it to the target: (4 - 2) / (6 - 2)
// = 0.5, and 10 + 0.5 * 20 = 20.
TEST(NumberUtils, ClampAndRemap) {
  EXPECT_EQ(NumberUtils::Clamp(-1, 0, 10), 0);
  EXPECT_EQ(NumberUtils::Clamp(11, 0, 10), 10);
  EXPECT_EQ(NumberUtils::Clamp(5, 0, 10), 5);
  EXPECT_FLOAT_EQ(NumberUtils::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(NumberUtils::Remap(20, 0, 10, 0, 1), 2);   // not clamped
  EXPECT_FLOAT_EQ(NumberUtils::Remap(4, 2, 6, 10, 30), 20);  // a source range that does not start at 0
  // An empty source range would divide by zero; it maps onto the target's start.
  EXPECT_FLOAT_EQ(NumberUtils::Remap(3, 4, 4, 7, 9), 7);
}

// Unlike DToStr, this form hides binary noise, so 0.1f reads "0.1". Seven whole digits still print
// plainly; the eighth, at 1e7, switches to an exponent of at least two digits.
TEST(NumberUtils, FToStrUsesShortestGeneralForm) {
  EXPECT_EQ(NumberUtils::FToStr(1.5f), "1.5");
  EXPECT_EQ(NumberUtils::FToStr(0.1f), "0.1");
  EXPECT_EQ(NumberUtils::FToStr(0.0f), "0");
  EXPECT_EQ(NumberUtils::FToStr(-0.25f), "-0.25");
  EXPECT_EQ(NumberUtils::FToStr(1234567.0f), "1234567");
  EXPECT_EQ(NumberUtils::FToStr(1e7f), "1E+07");
  EXPECT_EQ(NumberUtils::FToStr(1e-5f), "1E-05");
}

TEST(LongMax, MaxOfArraysAndTheirEmptyAnswers) {
  const std::vector<std::int64_t> longs = {3, -7, 12, 5};
  // All negative, so a search that started from 0 would wrongly answer 0.
  const std::vector<double> doubles = {-3.5, -1.25, -9};
  EXPECT_EQ(LongMax::Max(std::span<const std::int64_t>(longs)), 12);
  EXPECT_EQ(LongMax::Max(std::span<const double>(doubles)), -1.25);
  // An empty span yields the lowest value of its type, which any real element equals or exceeds.
  EXPECT_EQ(LongMax::Max(std::span<const std::int64_t>()), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(LongMax::Max(std::span<const double>()), -1.7976931348623157e308);
}

// The body runs once even when the limit is zero or negative, or the first answer is false. With
// 10 attempts and two true answers, the third answer ends the loop after three runs.
TEST(Loop, DoWhileRunsBodyAtLeastOnceAndAtMostAttemptCount) {
  const struct {
    int attempts;
    int trueAnswers;  // condition answers true this many times, then false
    int expectedRuns;
  } cases[] = {
      {10, 1000, 10}, {3, 1000, 3}, {1, 1000, 1}, {0, 1000, 1}, {-4, 1000, 1}, {10, 0, 1}, {10, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "attempts " << c.attempts << " trues " << c.trueAnswers);
    int bodyRuns = 0;
    int conditionCalls = 0;
    Loop::DoWhile([&] { return conditionCalls++ < c.trueAnswers; }, [&] { ++bodyRuns; }, c.attempts);
    EXPECT_EQ(bodyRuns, c.expectedRuns);
    // One question per run, including after the last permitted run, so a condition with side
    // effects is called as often as the body.
    EXPECT_EQ(conditionCalls, c.expectedRuns);
  }
}

TEST(Loop, DoWhileDefaultsToTenAttempts) {
  int bodyRuns = 0;
  int conditionCalls = 0;
  Loop::DoWhile(
      [&] {
        ++conditionCalls;
        return true;
      },
      [&] { ++bodyRuns; });
  EXPECT_EQ(bodyRuns, 10);
  EXPECT_EQ(conditionCalls, 10);
}

// Migration moves the integer to the new key as text and removes the old key, which is what marks
// it as done.
TEST(PreferencesUtils, ConvertIntToDoubleStringMigratesOnce) {
  engine::Preferences prefs;
  prefs.SetInt("Coins", 42);
  PreferencesUtils::ConvertIntToDoubleString(prefs, "Coins", "CoinsD");
  EXPECT_FALSE(prefs.HasKey("Coins"));
  EXPECT_EQ(prefs.GetString("CoinsD"), "42");
  EXPECT_EQ(NumberUtils::StrToD(prefs.GetString("CoinsD")), 42.0);

  // Stands for progress saved after the migration. A second call finds no old key and must leave
  // this newer value alone.
  prefs.SetString("CoinsD", "7");
  PreferencesUtils::ConvertIntToDoubleString(prefs, "Coins", "CoinsD");
  EXPECT_EQ(prefs.GetString("CoinsD"), "7");
}

// A stored -1 is treated like an absent value: it is not converted, and it stays under its old
// key.
TEST(PreferencesUtils, ConvertIntToDoubleStringLeavesMinusOneAndMissingKeysAlone) {
  engine::Preferences prefs;
  prefs.SetInt("Old", -1);
  PreferencesUtils::ConvertIntToDoubleString(prefs, "Old", "New");
  EXPECT_EQ(prefs.GetInt("Old"), -1);
  EXPECT_FALSE(prefs.HasKey("New"));
  PreferencesUtils::ConvertIntToDoubleString(prefs, "Missing", "New");
  EXPECT_FALSE(prefs.HasKey("New"));
}

// With one key for both roles, the old entry has to be removed before the text is written; the
// reverse order would delete the fresh value.
TEST(PreferencesUtils, ConvertIntToDoubleStringOntoTheSameKeyKeepsTheValue) {
  engine::Preferences prefs;
  prefs.SetInt("Score", 1500);
  PreferencesUtils::ConvertIntToDoubleString(prefs, "Score", "Score");
  EXPECT_EQ(prefs.GetString("Score"), "1500");
}
