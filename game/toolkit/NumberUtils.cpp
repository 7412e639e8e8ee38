/*
 * Writes numbers as text, reads them back and bounds or remaps them. The writers give infinities
 * and NaN a fixed word and pass finite values to engine::FloatChars, adjusting the characters it
 * returns where needed. StrToD goes the other way and asks OrderOfMagnitude when the parser
 * reports a value out of range. LongInt and NumberUtils call each other, but the functions LongInt
 * uses here, DToStr and DToStrFixed, never call back into it.
 */
#include "game/toolkit/NumberUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/FloatChars.h"
#include "game/toolkit/LongInt.h"

namespace TalvoGames::Tools::Extensions {

namespace {

std::string NonFiniteText(double number) {
  // NaN must be tested first: it is not below zero and would read as Infinity. A finite number
  // would also come out as an infinity, so callers rule it out beforehand.
  if (std::isnan(number)) return "NaN";
  return number < 0 ? "-Infinity" : "Infinity";
}

// Rewrites to_chars' exponent ("e+20", "e-05") in upper case, the form the stored
// strings use.
std::string UpperExponent(std::string text) {
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// Lists the blanks itself because std::isspace depends on the locale and must not be given a
// negative char.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Decimal order of magnitude of a plain decimal text ("0.0012e5" is about 10^2),
// used only to tell an overflow from an underflow.
long OrderOfMagnitude(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long position = 0;  // digits before the point, minus leading zeros after it
  bool seenPoint = false;
  bool seenDigit = false;
  long leading = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (!seenDigit && c == '0') {
        if (seenPoint) ++leading;
      } else {
        seenDigit = true;
        if (!seenPoint) ++position;
      }
    } else {
      break;
    }
  }
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    long parsed = 0;
    const char* first = text.data() + i + 1;
    if (first < text.data() + text.size() && *first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), parsed);
    exponent = parsed;
  }
  // For "0.0012e5" position is 0, leading is 2 and exponent is 5, which gives 3, the number of
  // whole digits in 120.
  return position - leading + exponent;
}

}  // namespace

std::string NumberUtils::DToStr(double number) {
  if (!std::isfinite(number)) return NonFiniteText(number);
  return UpperExponent(engine::FloatChars::General(number, 17));
}

double NumberUtils::StrToD(std::string_view numberStr) {
  std::size_t first = 0;
  std::size_t last = numberStr.size();
  while (first < last && IsBlank(numberStr[first])) ++first;
  while (last > first && IsBlank(numberStr[last - 1])) --last;
  std::string_view text = numberStr.substr(first, last - first);
  // Tests the text as given, so an empty string is 0 while one of blanks alone goes on to the
  // throw below.
  if (numberStr.empty()) return 0.0;
  // The parser takes no leading plus. The plus stays when another sign follows, so "+-5" is
  // rejected instead of being read as -5.
  if (!text.empty() && text.front() == '+' && (text.size() < 2 || (text[1] != '-' && text[1] != '+')))
    text.remove_prefix(1);
  double value = 0.0;
  const auto result = engine::FloatChars::Parse(text.data(), text.data() + text.size(), value);
  const bool consumedAll = result.ptr == text.data() + text.size();
  if (text.empty() || !consumedAll || result.ec == std::errc::invalid_argument)
    throw std::invalid_argument("not a number: \"" + std::string(numberStr) + "\"");
  // Both ends of the range give this same error code. "1e400" has order 401 and becomes infinity,
  // "1e-400" has order -399 and becomes 0.
  if (result.ec == std::errc::result_out_of_range) {
    const bool negative = text.front() == '-';
    const double magnitude = OrderOfMagnitude(text) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
  }
  return value;
}

std::string NumberUtils::DToStrGrouped(double number) {
  if (!std::isfinite(number)) return NonFiniteText(number);
  const double rounded = std::round(number);
  const std::string digits = engine::FloatChars::Fixed(std::fabs(rounded), 0);
  std::string text;
  // A value that rounds to zero shows as "0", never "-0".
  if (rounded < 0) text += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the number of digits left is a multiple of three: 1234567 gets one with 6
    // left and one with 3 left, so 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string NumberUtils::FToStr(float number) {
  if (!std::isfinite(number)) return NonFiniteText(number);
  const std::string scientific = engine::FloatChars::ShortestScientific(number);
  const std::string_view sci(scientific);
  int exponent = 0;
  const std::size_t e = sci.find('e');
  const char* expFirst = sci.data() + e + 1;
  if (*expFirst == '+') ++expFirst;
  std::from_chars(expFirst, sci.data() + sci.size(), exponent);
  // Fixed notation for exponents -5 < x < 7, as the general format of a float does.
  if (exponent > -5 && exponent < 7) return engine::FloatChars::ShortestFixed(number);
  std::string mantissa(sci.substr(0, e));
  // The sign is added separately below and the exponent is padded to two digits: 0.00001 becomes
  // 1E-05.
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  if (exp.size() < 2) exp.insert(0, "0");
  return mantissa + (exponent < 0 ? "E-" : "E+") + exp;
}

std::string NumberUtils::DToStrFixed(double number, int decimals) {
  if (!std::isfinite(number)) return NonFiniteText(number);
  const int precision = decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals);
  return engine::FloatChars::Fixed(number, precision);
}

std::string NumberUtils::DToStrMinified(double number) {
  // Negative amounts fail this test whatever their size and are written in full; 999999.7 fails it
  // too and rounds to 1,000,000.
  if (number >= 1000000.0) return LongInt::MinifyDouble(number);
  return DToStrGrouped(number);
}

double NumberUtils::Clamp(double value, double min, double max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

double NumberUtils::Capture(double number) {
  return IsInfinity(number) ? std::numeric_limits<double>::max() : number;
}

bool NumberUtils::IsInfinity(double number) {
  return std::isinf(number);
}

float NumberUtils::Remap(float value, float from1, float to1, float from2, float to2) {
  if (to1 == from1) return from2;
  // 5 in 0..10 mapped onto 100..200 gives 0.5 * 100 + 100 = 150, and 15 gives 250.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace TalvoGames::Tools::Extensions
