#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/LocalDateTime.h"

// Remembers the date of the first run and records, once each, that the player came
// back on the first, third and seventh calendar day after it: the flag
// "Day N Retention" in the preferences store and the same text as a log line.
// Works once, before its first frame.
class RetentionAnalytics : public engine::Component {
 public:
  // Preferences-store key of the first-run date.
  static constexpr const char* FirstRunDateKey = "FirstRunDate";

  void Start() override;

  // Replaces the device's local clock (for tests).
  void SetClock(std::function<LocalDateTime()> now) { _now = std::move(now); }

 private:
  void CheckDay(int dayNumber);
  LocalDateTime Now() const { return _now ? _now() : LocalDateTime::Now(); }

  // The first-run date, read at start.
  LocalDateTime _firstRunDate;
  std::function<LocalDateTime()> _now;
};
