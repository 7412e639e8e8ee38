#include "game/services/RetentionAnalytics.h"

#include "engine/scene/Scene.h"

void RetentionAnalytics::Start() {
  engine::Preferences& preferences = GetScene().GetPreferences();
  std::string text = preferences.GetString(FirstRunDateKey, "");
  if (text.empty()) {
    text = Now().ToText();
    preferences.SetString(FirstRunDateKey, text);
  }
  if (!LocalDateTime::Parse(text, _firstRunDate)) {
    // Never rewritten: the first-run date is written once. Without it no day can be told.
    GetScene().GetLog().Warning(std::string("The stored first-run date \"") + text +
                                "\" cannot be read; return days are not recorded");
    return;
  }
  for (int day : {1, 3, 7}) CheckDay(day);
}

void RetentionAnalytics::CheckDay(int dayNumber) {
  const LocalDateTime now = Now();
  const long long elapsedSeconds = now.SecondsSince(_firstRunDate);
  const LocalDateTime target = _firstRunDate.AddDays(dayNumber);
  // A clock set before the first run would otherwise match the day of the month of an earlier month.
  if (elapsedSeconds < 0) return;
  if (elapsedSeconds / 86400 >= dayNumber + 1) return;
  if (target.day != now.day) return;
  const std::string key = "Day " + std::to_string(dayNumber) + " Retention";
  engine::Preferences& preferences = GetScene().GetPreferences();
  if (preferences.GetInt(key, 0) != 0) return;
  preferences.SetInt(key, 1);
  preferences.Save();
  GetScene().GetLog().Info(key);
}
