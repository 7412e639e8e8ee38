#pragma once

#include <filesystem>
#include <string>
#include <vector>

class LevelEnvironment;

// Seeded races on every level for both scripted players, without drawing: the
// balance table (win rate, places, race times, iced road, crashes) and the gate that checks a
// level stays inside its band.
class BalanceRun {
 public:
  // One level and one player's races.
  struct Row {
    int level = 0;
    std::string file;
    // "competent" or "newcomer".
    std::string player;
    int races = 0;
    int wins = 0;
    // Races that ended in place 1..4.
    int places[4] = {0, 0, 0, 0};
    // Races that did not finish in time, or levels that could not be read.
    int unfinished = 0;
    double medianSeconds = 0.0;
    double minSeconds = 0.0;
    double maxSeconds = 0.0;
    double crashesPerRace = 0.0;
    // Mean share of the race's stretch of road that was ice when the player finished, 0..1.
    double icedShare = 0.0;
    double WinRate() const { return races > 0 ? static_cast<double>(wins) / races : 0.0; }
  };

  // The band a level must keep in the gate.
  struct Band {
    double competentMinWinRate = 0.30;
    // The ceiling holds from this level on: the first levels are meant to be won
    // nearly every time by a player who knows the game.
    double competentMaxWinRate = 0.95;
    int competentCeilingFromLevel = 3;
    double minSeconds = 20.0;
    double maxSeconds = 50.0;
    double newcomerFirstLevelMinWinRate = 0.30;
  };

  // One race of the player.
  struct Race {
    // The player crossed the finish line within the time limit.
    bool finished = false;
    // The level could be read (else another level would have been played).
    bool readable = true;
    int place = 0;
    double seconds = 0.0;
    int crashes = 0;
    double icedShare = 0.0;
    std::string file;
  };
  // One seeded race on `level` (0-based) with the competent (0) or newcomer (1)
  // player, to the player's finish or the time limit.
  static Race RunOne(const std::filesystem::path& contentRoot, int level, int style, unsigned seed);
  // Share of the mask texels between road 0 % and 100 % (spline 0.1 to 0.9) that are
  // ice; 0 when the masks cannot be read back at once (only the CPU device can).
  static double IcedShare(const LevelEnvironment& level);

  // `seeds` races per level and player on the level list under `contentRoot`.
  static std::vector<Row> Run(const std::filesystem::path& contentRoot, int seeds);
  static std::string Table(const std::vector<Row>& rows);
  static std::string Csv(const std::vector<Row>& rows);
  // One line per level that leaves the band (empty: the gate passes).
  static std::vector<std::string> GateFailures(const std::vector<Row>& rows, const Band& band);
};
