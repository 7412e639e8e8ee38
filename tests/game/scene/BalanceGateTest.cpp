// The balance gate on small made-up tables: which level and player leave the band,
// and what the table and its CSV say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/BalanceRun.h"

namespace {

// Builds a consistent row in which every race finished: the races not won all count as second
// places, so the places add up to races. Row(1, "competent", 8, 6, 32.0) gets places 6 and 2 and
// times from 30 to 34. The level must be a single digit to fit the file name pattern.
BalanceRun::Row Row(int level, const std::string& player, int races, int wins, double median) {
  BalanceRun::Row row;
  row.level = level;
  row.file = "levels/level0" + std::to_string(level) + ".json";
  row.player = player;
  row.races = races;
  row.wins = wins;
  row.places[0] = wins;
  row.places[1] = races - wins;
  row.medianSeconds = median;
  row.minSeconds = median - 2.0;
  row.maxSeconds = median + 2.0;
  row.icedShare = 0.25;
  return row;
}

// Three levels inside the band: competent 6, 4 and 5 of 8, newcomer 3 of 8 on level 1.
std::vector<BalanceRun::Row> PassingTable() {
  return {Row(1, "competent", 8, 6, 32.0), Row(1, "newcomer", 8, 3, 36.0),  Row(2, "competent", 8, 4, 35.0),
          Row(2, "newcomer", 8, 0, 40.0),  Row(3, "competent", 8, 5, 33.0), Row(3, "newcomer", 8, 1, 37.0)};
}

// An empty list gives an empty string, so comparing with "" both checks for no failures and prints
// them if there are some.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(BalanceGate, PassesATableInsideTheBand) {
  EXPECT_EQ(Joined(BalanceRun::GateFailures(PassingTable(), BalanceRun::Band())), "");
}

// One change to PassingTable. row is an index into that table, where even rows are competent, odd
// rows are newcomer and the level is row / 2 + 1. A median of 0 keeps the row's own, and expected
// is a part of the failure message.
struct GateCase {
  const char* name;
  int row;
  int wins;
  double median;
  int unfinished;
  const char* expected;
};

class BalanceGateCases : public ::testing::TestWithParam<GateCase> {};

TEST_P(BalanceGateCases, NamesTheLevelThatLeavesTheBand) {
  const GateCase& c = GetParam();
  std::vector<BalanceRun::Row> rows = PassingTable();
  BalanceRun::Row& row = rows[static_cast<std::size_t>(c.row)];
  row.wins = c.wins;
  row.places[0] = c.wins;
  // Keeps places plus unfinished equal to races, so that only the intended rule is broken.
  row.places[1] = row.races - c.wins - c.unfinished;
  row.unfinished = c.unfinished;
  if (c.median > 0.0) row.medianSeconds = c.median;
  const std::vector<std::string> failures = BalanceRun::GateFailures(rows, BalanceRun::Band());
  // The change must trip exactly one rule. The assert also ends the test before failures[0] is
  // read from an empty list.
  ASSERT_EQ(failures.size(), 1u) << Joined(failures);
  EXPECT_NE(failures[0].find(c.expected), std::string::npos) << failures[0];
}

// 2 wins of 8 are 25 %, too few for competent on levels 1 and 2 and for newcomer on level 1, where
// 3 of 8 still pass. Medians of 19 and 51 seconds fall outside the band, while the table's 32 to
// 40 lie inside.
INSTANTIATE_TEST_SUITE_P(
    Band, BalanceGateCases,
    ::testing::Values(
        GateCase{"CompetentWinsTooFew", 2, 2, 0.0, 0, "level 2 (levels/level02.json), competent: wins 25"},
        GateCase{"CompetentWinsTooFewOfTheFirstLevel", 0, 2, 0.0, 0,
                 "level 1 (levels/level01.json), competent: wins 25 %, below 30"},
        GateCase{"CompetentWinsEveryRaceOfTheThirdLevel", 4, 8, 0.0, 0,
                 "level 3 (levels/level03.json), competent: wins 100 %, outside 30-95"},
        GateCase{"RaceTooShort", 2, 4, 19.0, 0, "level 2 (levels/level02.json), competent: median"},
        GateCase{"RaceTooLong", 0, 6, 51.0, 0, "median race 51.0 s"},
        GateCase{"NewcomerLosesTheFirstLevel", 1, 2, 0.0, 0, "level 1 (levels/level01.json), newcomer"},
        GateCase{"UnreadableOrUnfinishedRaces", 3, 0, 0.0, 1, "level 2 (levels/level02.json), newcomer: 1"}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// The same 8 of 8 fails on the third level in the cases above, so the upper limit of 95 % must not
// reach levels 1 and 2.
TEST(BalanceGate, WinningEveryRaceOfTheFirstTwoLevelsPasses) {
  std::vector<BalanceRun::Row> rows = PassingTable();
  for (int i : {0, 2}) rows[static_cast<std::size_t>(i)].wins = 8;
  EXPECT_TRUE(BalanceRun::GateFailures(rows, BalanceRun::Band()).empty());
}

// Newcomer passes with 0 of 8 on level 2 and 1 of 8 on level 3, although 2 of 8 fail on level 1.
TEST(BalanceGate, NewcomerWinRateCountsOnlyOnTheFirstLevel) {
  std::vector<BalanceRun::Row> rows = PassingTable();
  rows[3].wins = 0;
  EXPECT_TRUE(BalanceRun::GateFailures(rows, BalanceRun::Band()).empty());
}

TEST(BalanceGate, TableAndCsvCarryTheIcedShare) {
  const std::vector<BalanceRun::Row> rows = PassingTable();
  const std::string table = BalanceRun::Table(rows);
  EXPECT_NE(table.find("iced %"), std::string::npos);
  EXPECT_NE(table.find("25.0"), std::string::npos);
  const std::string csv = BalanceRun::Csv(rows);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "level,file,player,races,wins,win_rate,place1,place2,place3,place4,unfinished,median_s,min_s,max_s,"
            "iced_share,crashes_per_race");
  // The win rate is 6 / 8 = 0.750. The iced share stays a fraction here, 0.250, while the table
  // shows it as 25.0 percent.
  EXPECT_NE(csv.find("1,levels/level01.json,competent,8,6,0.750,6,2,0,0,0,32.00,30.00,34.00,0.250,0.000"),
            std::string::npos);
}

}  // namespace
