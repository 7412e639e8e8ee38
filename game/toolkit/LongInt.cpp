#include "game/toolkit/LongInt.h"

#include <charconv>
#include <cmath>

#include "engine/core/FloatChars.h"
#include "game/toolkit/NumberUtils.h"

std::string LongInt::WholeDigits(double value) {
  // Shortest round-trip digits: the digits a reader of the value expects, so that
  // cutting them never turns 1150 into 1.14K or 2e24 into 1.99 through binary
  // rounding. "d.ddde+XX" gives the digits and the position of the point.
  const std::string scientific = engine::FloatChars::ShortestScientific(value);
  const std::string_view text(scientific);
  const std::size_t e = text.find('e');
  int exponent = 0;
  const char* expFirst = text.data() + e + 1;
  if (*expFirst == '+') ++expFirst;
  std::from_chars(expFirst, text.data() + text.size(), exponent);
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  const std::size_t wholeCount = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() < wholeCount) digits.append(wholeCount - digits.size(), '0');
  digits.resize(wholeCount);
  return digits;
}

std::string LongInt::PlainWhole(double value) {
  const double whole = std::trunc(value);
  if (whole == 0.0) return "0";
  return TalvoGames::Tools::Extensions::NumberUtils::DToStrFixed(whole, 0);
}

int LongInt::DigitCount(double value) {
  if (!(value >= 1.0) || !std::isfinite(value)) return 1;
  return static_cast<int>(WholeDigits(value).size());
}

std::string_view LongInt::Suffix(int digitCount) {
  int index = (digitCount - 1) / 3;
  if (index < 0) index = 0;
  if (index > 32) index = 32;
  return ShortNumbers[index];
}

std::string LongInt::MinifyDouble(double value) {
  if (!std::isfinite(value)) return TalvoGames::Tools::Extensions::NumberUtils::DToStr(value);
  const int digits = DigitCount(value);
  if (digits <= 3) return PlainWhole(value);
  const std::string whole = WholeDigits(value);
  // r digits before the point (3 when the group is full), 3 - r after it.
  const int r = digits % 3 == 0 ? 3 : digits % 3;
  std::string text = whole.substr(0, r);
  if (r < 3) text += "." + whole.substr(r, 3 - r);
  text += Suffix(digits);
  return text;
}

std::string LongInt::Minify6DigitsDouble(double value) {
  if (!std::isfinite(value)) return TalvoGames::Tools::Extensions::NumberUtils::DToStr(value);
  const int digits = DigitCount(value);
  if (digits <= 3) return PlainWhole(value);
  const std::string whole = WholeDigits(value);
  const int r = digits % 3 == 0 ? 3 : digits % 3;
  std::string text = whole.substr(0, r) + "." + whole.substr(r, 3);
  text += Suffix(digits);
  return text;
}

std::string LongInt::MinifyDoubleDollar(double value) {
  return "$" + MinifyDouble(value);
}
