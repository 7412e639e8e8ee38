/*
 * Holds the printf-based conversion between floating-point numbers and text to what the standard
 * to_chars and from_chars do. The tests for reading back and for non-finite numbers run in every
 * build; the direct comparisons are compiled only where the library announces floating-point
 * to_chars. Two generators supply the difficult values, with fixed seeds so that a failure can be
 * repeated. Comparisons look at sign bits as well, since -0.0 equals 0.0.
 */
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>
#include <version>

#include "engine/core/detail/PrintfFloatChars.h"

namespace {

using engine::FloatChars;
using engine::detail::PrintfFloatChars;

// Any 64-bit pattern is accepted, so the result may be infinite or NaN; callers that need finite
// numbers must filter.
double DoubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float FloatFromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Finite doubles where shortest printing goes wrong most easily: every power of two
// (the gap below is half the gap above), the ends of the range, halfway digits, and
// random bit patterns.
std::vector<double> HardDoubles() {
  // 9007199254740993 is 2^53 + 1, which no double holds, so the entry is really its neighbour
  // 9007199254740992. 1e-310 and 5e-324 are subnormal and have fewer significant bits.
  std::vector<double> values = {
      0.0,     -0.0, 1.0,  0.1,    0.3,    1.0 / 3.0, 1.5e20, 1e23, 5e-324, 9007199254740993.0,
      123.456, 2e24, 1150, 1e-310, 8.5e-5, 5e-5,      1e15,   1e16, 1e21,   -2.5};
  values.push_back(std::numeric_limits<double>::max());
  values.push_back(std::numeric_limits<double>::min());
  values.push_back(std::numeric_limits<double>::denorm_min());
  // 2^-1074 is the smallest positive double and 2^1023 the largest power of two; exponents below
  // -1022 give subnormals.
  for (int exponent = -1074; exponent <= 1023; ++exponent) values.push_back(std::ldexp(1.0, exponent));
  std::mt19937_64 random(21);
  for (int i = 0; i < 20000; ++i) {
    const double value = DoubleFromBits(random());
    // Patterns with all exponent bits set, about one in 2048, are infinities or NaN and are left
    // out.
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

std::vector<float> HardFloats() {
  // Some literals round on entry: floats near 8388608 lie 1 apart, so 8388608.5f becomes 8388608.
  std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.1f, 1e7f, 1234567.1f, 8388608.5f, 16777216.0f, 1e-5f, 3.0e-5f};
  values.push_back(std::numeric_limits<float>::max());
  values.push_back(std::numeric_limits<float>::denorm_min());
  for (int exponent = -149; exponent <= 127; ++exponent) values.push_back(std::ldexp(1.0f, exponent));
  std::mt19937 random(21);
  for (int i = 0; i < 20000; ++i) {
    const float value = FloatFromBits(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

TEST(FloatChars, ShortestScientificReadsBackToTheSameDouble) {
  for (const double value : HardDoubles()) {
    const std::string text = PrintfFloatChars::ShortestScientific(value);
    double parsed = 0.0;
    const auto result = PrintfFloatChars::Parse(text.data(), text.data() + text.size(), parsed);
    ASSERT_EQ(result.ec, std::errc()) << text;
    // Parse must use up the whole text; stopping early could still give the right value by chance.
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(parsed, value) << text;
    ASSERT_EQ(std::signbit(parsed), std::signbit(value)) << text;
  }
}

TEST(FloatChars, NonFiniteNumbersAreWrittenAsToCharsWritesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(PrintfFloatChars::ShortestScientific(inf), "inf");
  EXPECT_EQ(PrintfFloatChars::ShortestScientific(-inf), "-inf");
  EXPECT_EQ(PrintfFloatChars::ShortestScientific(nan), "nan");
  EXPECT_EQ(PrintfFloatChars::ShortestFixed(-std::numeric_limits<float>::infinity()), "-inf");
  // The precision has no effect on a number without digits.
  EXPECT_EQ(PrintfFloatChars::Fixed(inf, 2), "inf");
}

#if defined(__cpp_lib_to_chars)

std::string StdChars(double value, std::chars_format format) {
  // Ample room: the largest double has 309 digits before the point, and 5e-324 in fixed form has
  // 324 after it. to_chars writes no terminator, so the string is cut at the pointer it returns.
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr);
}

std::string StdChars(float value, std::chars_format format) {
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr);
}

std::string StdChars(double value, std::chars_format format, int precision) {
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format, precision).ptr);
}

// The fallback is the browser build's only way to write numbers; it must give
// std::to_chars' text exactly, digit for digit.
TEST(FloatChars, FallbackWritesTheShortestDoubleAsToCharsDoes) {
  for (const double value : HardDoubles())
    ASSERT_EQ(PrintfFloatChars::ShortestScientific(value), StdChars(value, std::chars_format::scientific));
}

TEST(FloatChars, FallbackWritesTheShortestFloatAsToCharsDoes) {
  for (const float value : HardFloats()) {
    ASSERT_EQ(PrintfFloatChars::ShortestScientific(value), StdChars(value, std::chars_format::scientific));
    ASSERT_EQ(PrintfFloatChars::ShortestFixed(value), StdChars(value, std::chars_format::fixed));
  }
}

TEST(FloatChars, FallbackWritesGivenPrecisionsAsToCharsDoes) {
  // At precision 0 the values 0.5, 1.5 and 2.5 are exact ties and go to the even digit: 0, 2 and
  // 2.
  const std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -1234.5678, 1e20, 1e-7, 123456789012345678.0, 5e-324};
  for (const double value : values) {
    // 17 digits are enough to identify a double; 40 go past that and demand the digits of its
    // exact binary value.
    for (const int precision : {0, 1, 3, 6, 17, 40}) {
      ASSERT_EQ(PrintfFloatChars::General(value, precision), StdChars(value, std::chars_format::general, precision));
      ASSERT_EQ(PrintfFloatChars::Fixed(value, precision), StdChars(value, std::chars_format::fixed, precision));
      ASSERT_EQ(FloatChars::Fixed(value, precision), StdChars(value, std::chars_format::fixed, precision));
    }
  }
}

class FloatCharsParse : public testing::TestWithParam<const char*> {};

// Same error, same end and same value as std::from_chars for every text.
TEST_P(FloatCharsParse, FallbackReadsAsFromCharsDoes) {
  const std::string text = GetParam();
  // from_chars leaves the number untouched on failure. Starting both at the same unlikely value
  // shows whether the fallback does so too.
  double expected = -7.0;
  double actual = -7.0;
  const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
  const auto got = PrintfFloatChars::Parse(text.data(), text.data() + text.size(), actual);
  EXPECT_EQ(got.ec, want.ec);
  EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data());
  // NaN is unequal even to itself, so it needs its own check.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual));
  } else {
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::signbit(actual), std::signbit(expected));
  }
}

// The texts include forms that strtod takes and from_chars does not, such as "+1" and " 1", and
// "0x10", which ends after the 0. "1e" ends after the 1, as its exponent has no digits.
// 2.4703282292062328e-324 lies just above half the smallest double and rounds up to it, while
// 1.7976931348623159e308 lies just too far above the largest and is out of range.
INSTANTIATE_TEST_SUITE_P(Texts, FloatCharsParse,
                         testing::Values("1.5", "-0", "0.1", "1e", "1e+", "1e-5x", "1E+20", ".5", "5.", ".", "-", "-.",
                                         "+1", " 1", "", "inf", "-Infinity", "infinit", "INF", "nan", "-nan",
                                         "nan(123)", "nan(", "1e400", "-1e400", "1e-400", "4.9406564584124654E-324",
                                         "2.4703282292062328e-324", "2.2250738585072011e-308", "0x10", "1.5abc",
                                         "00012.5000", "1.7976931348623157e308", "1.7976931348623159e308",
                                         "123456789012345678901234567890"));

#endif

}  // namespace
