#pragma once

#include <string>
#include <string_view>

// A local calendar date and wall-clock time to the second, without a time zone.
// Differences and day steps count calendar days of 24 hours, as the clock on the
// wall reads them (a daylight-saving change does not shift them).
struct LocalDateTime {
  int year = 1970;
  // 1..12
  int month = 1;
  // 1..31
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // The device's current local date and time.
  static LocalDateTime Now();

  // "2026-12-24 10:54:12": the one text form stored and read back, whatever the locale.
  std::string ToText() const;
  // Reads the form ToText writes; false (and `out` unchanged) for any other text or an impossible date.
  static bool Parse(std::string_view text, LocalDateTime& out);

  // The same wall-clock time `days` calendar days later (earlier when negative).
  LocalDateTime AddDays(int days) const;
  // Seconds from `earlier` to this one (negative when this one is earlier).
  long long SecondsSince(const LocalDateTime& earlier) const;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;

 private:
  // Days from 1970-01-01 to this date.
  long long DaysSinceEpoch() const;
  static LocalDateTime FromDaysSinceEpoch(long long days);
};
