/*
 * Reads the local clock, converts a date and time to and from fixed-width text, and does calendar
 * arithmetic by way of a day number. AddDays and SecondsSince both go through DaysSinceEpoch, so
 * month lengths and leap years need no handling of their own there. Parse checks its day against a
 * month table instead.
 */
#include "game/services/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads exactly `count` digits at `text[at]`.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // Signs and blanks fail too, so a field such as "-1" is refused.
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string LocalDateTime::ToText() const {
  char text[40];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

bool LocalDateTime::Parse(std::string_view text, LocalDateTime& out) {
  LocalDateTime parsed;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return false;
  if (!ReadDigits(text, 0, 4, parsed.year) || !ReadDigits(text, 5, 2, parsed.month) ||
      !ReadDigits(text, 8, 2, parsed.day) || !ReadDigits(text, 11, 2, parsed.hour) ||
      !ReadDigits(text, 14, 2, parsed.minute) || !ReadDigits(text, 17, 2, parsed.second))
    return false;
  // The month is tested before DaysInMonth runs, which indexes its table with month - 1.
  // 2023-02-29 fails here, 2024-02-29 passes.
  if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > DaysInMonth(parsed.year, parsed.month) ||
      parsed.hour > 23 || parsed.minute > 59 || parsed.second > 59)
    return false;
  out = parsed;
  return true;
}

// Days from civil and back: the proleptic Gregorian calendar in eras of 400 years.
long long LocalDateTime::DaysSinceEpoch() const {
  // Years are counted from 1 March, which puts a leap day at the very end of a year. 1970-01-01
  // gives y = 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, so the result is
  // 584388 + 135080 - 719468 = 0.
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  // Rounds down for negative years: -1 belongs to era -1, where plain division would give 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

LocalDateTime LocalDateTime::FromDaysSinceEpoch(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  // Leap days are taken out before dividing by 365: day 135080 gives (135080 - 92 + 3 - 0) / 365 =
  // 369.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  LocalDateTime out;
  out.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  // Index 0 is March, so 10 and 11 are January and February, which belong to the next calendar
  // year.
  out.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
  return out;
}

LocalDateTime LocalDateTime::AddDays(int days) const {
  LocalDateTime out = FromDaysSinceEpoch(DaysSinceEpoch() + days);
  out.hour = hour;
  out.minute = minute;
  out.second = second;
  return out;
}

long long LocalDateTime::SecondsSince(const LocalDateTime& earlier) const {
  auto total = [](const LocalDateTime& t) {
    return t.DaysSinceEpoch() * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
  };
  return total(*this) - total(earlier);
}
