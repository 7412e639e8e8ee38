#pragma once

#include <array>
#include <string>
#include <string_view>

// Short forms of large amounts with a magnitude suffix: 1.23K, 4.56M, 7.89aa.
// Digits are cut, never rounded. The forms are meant for 0 and amounts of 1 or
// more; a fraction below 1 shows its whole part ("0"), a negative amount its
// whole part without a suffix, and an infinity or NaN its plain text.
class LongInt {
 public:
  LongInt() = delete;

  // Suffix by digit group: index (digits - 1) / 3, clamped to 0..32.
  static constexpr std::array<std::string_view, 33> ShortNumbers = {
      "",   "K",  "M",  "B",  "T",  "Q",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
      "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz", "??"};

  // Three significant digits and the suffix: 1234 -> "1.23K", 123456 -> "123K".
  static std::string MinifyDouble(double value);
  // The whole part of the group, three decimals and the suffix: 1234 -> "1.234K".
  static std::string Minify6DigitsDouble(double value);
  // "$" followed by MinifyDouble(value).
  static std::string MinifyDoubleDollar(double value);

  // Digits of the whole part of value: 1 for 0, for fractions below 1 and for
  // negative values (which are shown unshortened).
  static int DigitCount(double value);
  // The suffix of a digit count.
  static std::string_view Suffix(int digitCount);

 private:
  // The decimal digits of the whole part of a finite value >= 1, exactly as the
  // shortest text that reads back to the value shows them ("1150" for 1150, never
  // "1149.999...").
  static std::string WholeDigits(double value);
  // The whole part of a value that is not shortened: "0" for fractions, "-1234"
  // for -1234.5.
  static std::string PlainWhole(double value);
};
