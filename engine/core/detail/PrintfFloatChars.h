#pragma once

#include <charconv>
#include <string>

namespace engine::detail {

// FloatChars built on snprintf and strtod, for a standard library without
// floating-point std::to_chars/from_chars. Gives the same text as those: the
// shortest forms try each precision in turn, the printf rounding and, when that
// fails to read back, its neighbours one unit away in the last digit, so the
// result is the shortest that reads back and the nearest of those. Compiled on
// every platform so that its tests compare it with the standard library's.
class PrintfFloatChars {
 public:
  PrintfFloatChars() = delete;

  static std::string ShortestScientific(double value);
  static std::string ShortestScientific(float value);
  static std::string ShortestFixed(float value);
  static std::string General(double value, int precision);
  static std::string Fixed(double value, int precision);
  static std::from_chars_result Parse(const char* first, const char* last, double& value);
};

}  // namespace engine::detail
