#pragma once

#include <charconv>
#include <string>

namespace engine {

// Floating-point text in the "C" form ('.' as the point, whatever the locale), the
// one place that writes and reads floating-point numbers as characters. It uses
// std::to_chars and std::from_chars where the standard library has them for
// floating point, and a printf/strtod twin of the same results where it does not
// (the browser build's library).
class FloatChars {
 public:
  FloatChars() = delete;

  // The fewest significant digits that read back to the same value, in scientific
  // form: "1.5e+20", "5e-324", "-0e+00" (std::to_chars with chars_format::scientific).
  static std::string ShortestScientific(double value);
  static std::string ShortestScientific(float value);
  // The fewest characters in fixed notation that read back to the same float:
  // "0.0001", "1234567.1", "100000002004087734272" (chars_format::fixed).
  static std::string ShortestFixed(float value);
  // printf's "%.*g": `precision` significant digits (chars_format::general).
  static std::string General(double value, int precision);
  // printf's "%.*f": `precision` digits after the point (chars_format::fixed).
  static std::string Fixed(double value, int precision);
  // std::from_chars for a double in general form: an optional '-', decimal digits
  // with an optional point and exponent, or "inf", "infinity", "nan"; no blanks, no
  // '+', no hexadecimal. Out of range leaves `value` alone and reports
  // std::errc::result_out_of_range with ptr after the number.
  static std::from_chars_result Parse(const char* first, const char* last, double& value);
};

}  // namespace engine
