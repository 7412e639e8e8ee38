#include "engine/core/detail/PrintfFloatChars.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine::detail {

namespace {

// The most digits after the point that a shortest float in fixed notation needs
// (the smallest subnormal, 1.4e-45, has 45).
constexpr int kMaxFloatFixedDecimals = 50;

std::string NonFinite(double value) {
  std::string text = std::signbit(value) ? "-" : "";
  return text + (std::isnan(value) ? "nan" : "inf");
}

// The current locale's decimal point, which printf writes and strtod expects.
std::string_view LocalePoint() {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && *point != '\0' ? std::string_view(point) : std::string_view(".");
}

std::string Print(const char* format, int precision, double value) {
  char buffer[128];
  const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
  std::string text;
  if (length < 0) return text;
  if (static_cast<std::size_t>(length) < sizeof buffer) {
    text.assign(buffer, static_cast<std::size_t>(length));
  } else {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(static_cast<std::size_t>(length));
  }
  const std::string_view point = LocalePoint();
  if (point != ".") {
    const std::size_t at = text.find(point);
    if (at != std::string::npos) text.replace(at, point.size(), ".");
  }
  return text;
}

// The text read with the current locale's strtod (or strtof), '.' swapped for its point.
template <typename T>
T Read(const std::string& text) {
  std::string local = text;
  const std::string_view point = LocalePoint();
  if (point != ".") {
    const std::size_t at = local.find('.');
    if (at != std::string::npos) local.replace(at, 1, point);
  }
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(local.c_str(), nullptr);
  } else {
    return std::strtod(local.c_str(), nullptr);
  }
}

// The text with its last digit before `end` moved one unit up (+1) or down (-1),
// carrying as needed; none when that would change the number of digits or leave
// a leading zero.
std::optional<std::string> StepLastDigit(std::string text, int delta, std::size_t end) {
  const std::size_t begin = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t i = end;
  while (i > begin) {
    --i;
    char& c = text[i];
    if (c == '.') continue;
    if (delta > 0 && c == '9') {
      c = '0';
    } else if (delta < 0 && c == '0') {
      c = '9';
    } else {
      c = static_cast<char>(c + (delta > 0 ? 1 : -1));
      const bool leadingZero = text[begin] == '0' && begin + 1 < end && text[begin + 1] != '.';
      const bool scientificZero = text[begin] == '0' && text.find('e') != std::string::npos;
      if (leadingZero || scientificZero) return std::nullopt;
      return text;
    }
  }
  return std::nullopt;
}

// The first precision from 0 up whose printf text, or a neighbour of it one unit
// away in the last digit, reads back to `value`.
template <typename T>
std::string Shortest(const char* format, T value, int maxPrecision) {
  if (!std::isfinite(value)) return NonFinite(value);
  for (int precision = 0; precision < maxPrecision; ++precision) {
    const std::string text = Print(format, precision, value);
    if (Read<T>(text) == value) return text;
    const std::size_t exponent = text.find('e');
    const std::size_t end = exponent == std::string::npos ? text.size() : exponent;
    for (const int delta : {1, -1}) {
      const std::optional<std::string> neighbour = StepLastDigit(text, delta, end);
      if (neighbour && Read<T>(*neighbour) == value) return *neighbour;
    }
  }
  return Print(format, maxPrecision, value);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* first, const char* last, std::string_view word) {
  if (last - first < static_cast<std::ptrdiff_t>(word.size())) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = first[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// The end of the longest number in from_chars' general form starting at `first`,
// or `first` when there is none.
const char* ScanNumber(const char* first, const char* last) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf")) return p + 3;
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    const char* q = p;
    if (q < last && *q == '(') {
      ++q;
      while (q < last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q < last && *q == ')') return q + 1;
    }
    return p;
  }
  bool digits = false;
  while (p < last && IsDigit(*p)) {
    ++p;
    digits = true;
  }
  if (p < last && *p == '.') {
    ++p;
    while (p < last && IsDigit(*p)) {
      ++p;
      digits = true;
    }
  }
  if (!digits) return first;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && IsDigit(*q)) {
      while (q < last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

}  // namespace

std::string PrintfFloatChars::ShortestScientific(double value) {
  return Shortest("%.*e", value, 16);
}

std::string PrintfFloatChars::ShortestScientific(float value) {
  return Shortest("%.*e", value, 8);
}

std::string PrintfFloatChars::ShortestFixed(float value) {
  return Shortest("%.*f", value, kMaxFloatFixedDecimals);
}

std::string PrintfFloatChars::General(double value, int precision) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Print("%.*g", precision, value);
}

std::string PrintfFloatChars::Fixed(double value, int precision) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Print("%.*f", precision, value);
}

std::from_chars_result PrintfFloatChars::Parse(const char* first, const char* last, double& value) {
  const char* end = ScanNumber(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  const double parsed = Read<double>(text);
  // strtod reports ERANGE for subnormal results too; only an overflow to infinity or
  // an underflow to zero is out of range, as std::from_chars has it.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0)) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace engine::detail
