/*
 * Checks the race report in two steps: events are grouped into one row per level with counts, win
 * rate and median time, then rows are printed as a fixed-width table. The events are built by
 * hand, so each expected figure can be worked out from the lists.
 */
#include "engine/analytics/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Leaving out `seconds` makes an event without a race time, as starts and untimed results have.
AnalyticsEvent Event(ProgressionStatus status, const char* id, std::optional<double> seconds = std::nullopt) {
  AnalyticsEvent event;
  event.status = status;
  event.levelId = id;
  event.details.raceSeconds = seconds;
  return event;
}

constexpr ProgressionStatus Start = ProgressionStatus::Start;
constexpr ProgressionStatus Fail = ProgressionStatus::Fail;
constexpr ProgressionStatus Complete = ProgressionStatus::Complete;

TEST(AnalyticsReportTest, CountsEachLevelsRacesWithWinRateAndMedianTime) {
  const std::vector<AnalyticsEvent> events = {
      Event(Start, "Level_10"),         Event(Complete, "Level_10", 50.0), Event(Start, "Level_2"),
      Event(Fail, "Level_2", 30.0),     Event(Start, "Level_2"),           Event(Fail, "Level_2", 10.0),
      Event(Start, "Level_2"),          Event(Complete, "Level_2", 20.0),  Event(Start, "Level_2"),
      Event(Complete, "Level_2"),  // a result without a time
      Event(Start, "Level_2"),     // a race left before its end
      Event(Start, "Level_0"),          Event(Start, "Level_0"),           Event(Complete, "Level_0", 41.0),
      Event(Complete, "Level_0", 43.0), Event(Start, "Tutorial"),
  };
  // Level_2 has five starts but four results, as one race was left early.
  const std::vector<AnalyticsReport::LevelRow> rows = AnalyticsReport::Build(events);
  ASSERT_EQ(rows.size(), 4u);
  // Level numbers in numeric order, other ids last.
  EXPECT_EQ(rows[0].levelId, "Level_0");
  // Plain string order would put Level_10 before Level_2.
  EXPECT_EQ(rows[1].levelId, "Level_2");
  EXPECT_EQ(rows[2].levelId, "Level_10");
  EXPECT_EQ(rows[3].levelId, "Tutorial");

  EXPECT_EQ(rows[1].starts, 5);
  EXPECT_EQ(rows[1].completions, 2);
  EXPECT_EQ(rows[1].failures, 2);
  // Wins are divided by finished races, 2 / (2 + 2); dividing by starts would give 0.4.
  EXPECT_DOUBLE_EQ(*rows[1].winRate, 0.5);
  // Failed races count too: 30, 10 and 20 sort to 10, 20, 30, and the completion without a time is
  // skipped.
  EXPECT_DOUBLE_EQ(*rows[1].medianRaceSeconds, 20.0);  // odd count: the middle one

  EXPECT_DOUBLE_EQ(*rows[0].winRate, 1.0);
  EXPECT_DOUBLE_EQ(*rows[0].medianRaceSeconds, 42.0);  // even count: between the two middle ones

  EXPECT_EQ(rows[3].starts, 1);
  // With no result there is nothing to divide by, so the rate is empty rather than 0.
  EXPECT_FALSE(rows[3].winRate);
  EXPECT_FALSE(rows[3].medianRaceSeconds);
}

TEST(AnalyticsReportTest, PrintsOneLinePerLevelUnderAHeader) {
  const std::vector<AnalyticsEvent> events = {Event(Start, "Level_0"), Event(Fail, "Level_0", 12.34),
                                              Event(Start, "Level_0"), Event(Complete, "Level_0", 10.0),
                                              Event(Start, "Level_1")};
  // The median of 12.34 and 10.0 is 11.17, printed as 11.2; a level with only starts shows dashes.
  EXPECT_EQ(AnalyticsReport::Format(AnalyticsReport::Build(events)),
            "level          starts  completions  failures  win rate  median race time\n"
            "Level_0             2            1         1       50%            11.2 s\n"
            "Level_1             1            0         0         -                 -\n");
  EXPECT_EQ(AnalyticsReport::Format({}),
            "level          starts  completions  failures  win rate  median race time\n(no races recorded)\n");
}

}  // namespace
}  // namespace engine
