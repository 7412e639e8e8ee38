/*
 * Converts floating-point numbers to text and back through one interface with two implementations,
 * chosen at compile time. Where the standard library announces floating-point to_chars support,
 * the conversions use it directly; elsewhere they go to the printf-based helper. Even in the first
 * case, General and Fixed hand unusual precisions to that helper.
 */
#include "engine/core/FloatChars.h"

#include <version>

#include "engine/core/detail/PrintfFloatChars.h"

namespace engine {

#if defined(__cpp_lib_to_chars)

namespace {

// Large enough for any double in fixed notation with 60 decimals (309 + 61 characters)
// and any float in shortest fixed notation, so to_chars never runs out of room.
constexpr int kBufferSize = 400;
// Bounds the text length so that it fits kBufferSize; larger precisions take the printf path
// instead.
constexpr int kMaxPrecision = 60;

// The pack carries the notation and, optionally, a precision; without a precision, to_chars writes
// the fewest digits that read back as the same value.
template <typename T, typename... Format>
std::string ToChars(T value, Format... format) {
  char buffer[kBufferSize];
  const auto result = std::to_chars(buffer, buffer + kBufferSize, value, format...);
  // to_chars writes no terminating zero, so the string ends at the returned pointer.
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FloatChars::ShortestScientific(double value) {
  return ToChars(value, std::chars_format::scientific);
}

// Staying in float matters: 0.1f gives 1e-01, while widened to double it would need
// 1.0000000149011612e-01.
std::string FloatChars::ShortestScientific(float value) {
  return ToChars(value, std::chars_format::scientific);
}

std::string FloatChars::ShortestFixed(float value) {
  return ToChars(value, std::chars_format::fixed);
}

std::string FloatChars::General(double value, int precision) {
  if (precision > kMaxPrecision || precision < 0) return detail::PrintfFloatChars::General(value, precision);
  return ToChars(value, std::chars_format::general, precision);
}

std::string FloatChars::Fixed(double value, int precision) {
  if (precision > kMaxPrecision || precision < 0) return detail::PrintfFloatChars::Fixed(value, precision);
  return ToChars(value, std::chars_format::fixed, precision);
}

// from_chars ignores the locale, skips no leading spaces and leaves value untouched on failure;
// the returned pointer shows where parsing stopped.
std::from_chars_result FloatChars::Parse(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::string FloatChars::ShortestScientific(double value) {
  return detail::PrintfFloatChars::ShortestScientific(value);
}

std::string FloatChars::ShortestScientific(float value) {
  return detail::PrintfFloatChars::ShortestScientific(value);
}

std::string FloatChars::ShortestFixed(float value) {
  return detail::PrintfFloatChars::ShortestFixed(value);
}

std::string FloatChars::General(double value, int precision) {
  return detail::PrintfFloatChars::General(value, precision);
}

std::string FloatChars::Fixed(double value, int precision) {
  return detail::PrintfFloatChars::Fixed(value, precision);
}

std::from_chars_result FloatChars::Parse(const char* first, const char* last, double& value) {
  return detail::PrintfFloatChars::Parse(first, last, value);
}

#endif

}  // namespace engine
