/*
 * Runs the retention component through series of launches and checks which day milestones it logs
 * and stores, then tests the date type behind it. Each launch builds a new scene over one
 * preferences file in the test's folder, so the stored first date and flags are the only things
 * carried from one launch to the next. The launches of a case must therefore run in order. The
 * remaining tests cover a stored date that can't be read, calendar arithmetic, and the text form
 * of a date.
 */
#include "game/services/RetentionAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "support/TempDirectory.h"

namespace {

// The hour defaults to noon and the seconds are fixed at zero, so a case gives a time only where
// it matters.
LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0) {
  return {year, month, day, hour, minute, 0};
}

// One start of the game at `now`, and the log lines it should write.
struct Launch {
  LocalDateTime now;
  std::vector<std::string> logged;
};

struct RetentionCase {
  const char* name;
  std::vector<Launch> launches;
  // Flags set after the last launch (for days 1, 3, 7).
  bool day1, day3, day7;
};

class RetentionAnalyticsTest : public ::testing::TestWithParam<RetentionCase> {
 protected:
  // Starts the game once with its preferences in the test's folder and returns the info lines it logged.
  std::vector<std::string> StartGame(LocalDateTime now) {
    // A new scene per call keeps nothing in memory from the launch before. What a launch stores
    // has to be in the file by the time this scene is destroyed on return.
    engine::Scene scene;
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    scene.SetPreferences(std::make_unique<engine::Preferences>(dir / "preferences.json", &scene.GetLog()));
    // The clock is replaced before the first step, so the component sees the launch's time and not
    // the real one. The lambda copies `now`.
    scene.CreateObject("Analytics").AddComponent<RetentionAnalytics>().SetClock([now] { return now; });
    scene.Step(1.0f / 60.0f);
    return scene.GetLog().Messages(engine::LogLevel::Info);
  }

  // Opens the file afresh, so the checks see what reached the disk and not a running scene's copy.
  engine::Preferences Stored() { return engine::Preferences(dir / "preferences.json", nullptr); }

  TempDirectory dir;
};

TEST_P(RetentionAnalyticsTest, RecordsEachReturnDayOnceAcrossRestarts) {
  const RetentionCase& c = GetParam();
  for (std::size_t i = 0; i < c.launches.size(); ++i)
    EXPECT_EQ(StartGame(c.launches[i].now), c.launches[i].logged) << "launch " << i;
  engine::Preferences stored = Stored();
  // Later launches must leave the first date alone, because every day count is measured from it.
  EXPECT_EQ(stored.GetString(RetentionAnalytics::FirstRunDateKey), c.launches.front().now.ToText());
  EXPECT_EQ(stored.GetInt("Day 1 Retention"), c.day1 ? 1 : 0);
  EXPECT_EQ(stored.GetInt("Day 3 Retention"), c.day3 ? 1 : 0);
  EXPECT_EQ(stored.GetInt("Day 7 Retention"), c.day7 ? 1 : 0);
  // A missing flag and a stored 0 both read as 0 above. This line also requires that the key does
  // not exist until the day is reached.
  EXPECT_EQ(stored.HasKey("Day 1 Retention"), c.day1);
}

// Days are counted by calendar date, not by elapsed hours: 23:00 on 1 March to 01:00 on 2 March is
// two hours, yet it is day one. The start at 22:00 that evening logs nothing more because the flag
// is already set. In the leap year case, 26 February to 4 March is seven days, since 29 February
// counts.
INSTANTIATE_TEST_SUITE_P(
    Days, RetentionAnalyticsTest,
    ::testing::Values(
        RetentionCase{"FirstStartOnlyWritesTheDate",
                      {{At(2026, 12, 24), {}}, {At(2026, 12, 24, 23, 59), {}}},
                      false,
                      false,
                      false},
        RetentionCase{"NextCalendarDayUnderADayLaterIsDayOneOnce",
                      {{At(2026, 3, 1, 23), {}}, {At(2026, 3, 2, 1), {"Day 1 Retention"}}, {At(2026, 3, 2, 22), {}}},
                      true,
                      false,
                      false},
        RetentionCase{"SecondAndFifthDayMissDaysOneAndThree",
                      {{At(2026, 3, 1, 12), {}}, {At(2026, 3, 3, 13), {}}, {At(2026, 3, 6), {}}},
                      false,
                      false,
                      false},
        RetentionCase{"DaysOneThreeAndSeven",
                      {{At(2026, 3, 1, 8), {}},
                       {At(2026, 3, 2, 20), {"Day 1 Retention"}},
                       {At(2026, 3, 4, 7), {"Day 3 Retention"}},
                       {At(2026, 3, 8, 23, 30), {"Day 7 Retention"}},
                       {At(2026, 3, 8, 23, 45), {}}},
                      true,
                      true,
                      true},
        RetentionCase{
            "AcrossTheEndOfAMonthAndALeapDay",
            {{At(2028, 2, 26), {}}, {At(2028, 2, 27), {"Day 1 Retention"}}, {At(2028, 3, 4), {"Day 7 Retention"}}},
            true,
            false,
            true},
        // Day three is a calendar day: just over two days after a late first run already counts.
        RetentionCase{"DayThreeCountsCalendarDays",
                      {{At(2026, 5, 31, 23, 30), {}}, {At(2026, 6, 3, 0, 10), {"Day 3 Retention"}}},
                      false,
                      true,
                      false},
        // A clock set back a month lands on the same day of the month; nothing is recorded.
        RetentionCase{"ClockBeforeTheFirstRunRecordsNothing",
                      {{At(2026, 4, 10), {}}, {At(2026, 3, 11), {}}, {At(2026, 3, 13), {}}},
                      false,
                      false,
                      false}),
    [](const ::testing::TestParamInfo<RetentionCase>& info) { return std::string(info.param.name); });

TEST(RetentionAnalyticsStoredDateTest, UnreadableFirstRunDateWarnsAndIsKept) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  scene.GetLog().SetCapture(true);
  scene.GetPreferences().SetString(RetentionAnalytics::FirstRunDateKey, "12/24/2026 10:54 AM");
  // The clock stands one day after the stored date, so day one would be recorded if that text were
  // accepted.
  scene.CreateObject("Analytics").AddComponent<RetentionAnalytics>().SetClock([] { return At(2026, 12, 25); });
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(scene.GetLog().Messages(engine::LogLevel::Warning).size(), 1u);
  // The text stays as it was and is not replaced by today's date.
  EXPECT_EQ(scene.GetPreferences().GetString(RetentionAnalytics::FirstRunDateKey), "12/24/2026 10:54 AM");
  EXPECT_FALSE(scene.GetPreferences().HasKey("Day 1 Retention"));
}

struct DateCase {
  LocalDateTime from;
  int days;
  LocalDateTime to;
};

TEST(LocalDateTimeTest, StepsCalendarDaysAcrossMonthsYearsAndLeapDays) {
  // 2100 is not a leap year but 2000 is, by the century rule. The last case crosses 1970, where a
  // day count based on that year changes sign.
  const DateCase cases[] = {
      {At(2026, 1, 31, 7), 1, At(2026, 2, 1, 7)}, {At(2028, 2, 28), 1, At(2028, 2, 29)},
      {At(2027, 2, 28), 1, At(2027, 3, 1)},       {At(2026, 12, 31, 23, 59), 7, At(2027, 1, 7, 23, 59)},
      {At(2100, 2, 28), 1, At(2100, 3, 1)},       {At(2000, 3, 1), -1, At(2000, 2, 29)},
      {At(1969, 12, 31), 1, At(1970, 1, 1)}};
  for (const DateCase& c : cases) {
    EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ToText() << " + " << c.days;
    // The reverse check: the difference is exactly 86400 seconds a day, with no daylight saving
    // shift, and negative for the case that steps back.
    EXPECT_EQ(c.to.SecondsSince(c.from), c.days * 86400LL) << c.from.ToText();
  }
  EXPECT_EQ(At(2026, 3, 2, 1).SecondsSince(At(2026, 3, 1, 23)), 2 * 3600);
}

TEST(LocalDateTimeTest, TextReadsBackTheSameAndOtherFormsAreRefused) {
  // The single-digit hour, minute and second show that the text is padded with zeros.
  const LocalDateTime when{2026, 12, 24, 9, 5, 7};
  EXPECT_EQ(when.ToText(), "2026-12-24 09:05:07");
  LocalDateTime read;
  ASSERT_TRUE(LocalDateTime::Parse(when.ToText(), read));
  EXPECT_EQ(read, when);
  for (const char* bad : {"", "2026-12-24", "2026-12-24T09:05:07", "2026-13-01 00:00:00", "2026-02-29 00:00:00",
                          "2026-12-24 24:00:00", "2026-12-24 09:05:07 ", "20x6-12-24 09:05:07", "12/24/2026 9:05 AM"})
    EXPECT_FALSE(LocalDateTime::Parse(bad, read)) << bad;
  // `read` still holds the earlier value, so a refused text leaves the output untouched.
  EXPECT_EQ(read, when);
}

}  // namespace
