#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Seeded races on every level for both scripted players, without drawing: the
// balance table (win rate, places, race times, crashes) and the gate that checks a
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
    double WinRate() const { return races > 0 ? static_cast<double>(wins) / races : 0.0; }
  };

  // The band a level must keep in the gate.
  struct Band {
    double competentMinWinRate = 0.30;
    double competentMaxWinRate = 0.95;
    double minSeconds = 20.0;
    double maxSeconds = 50.0;
    double newcomerFirstLevelMinWinRate = 0.30;
  };

  // `seeds` races per level and player on the level list under `contentRoot`.
  static std::vector<Row> Run(const std::filesystem::path& contentRoot, int seeds);
  static std::string Table(const std::vector<Row>& rows);
  static std::string Csv(const std::vector<Row>& rows);
  // One line per level that leaves the band (empty: the gate passes).
  static std::vector<std::string> GateFailures(const std::vector<Row>& rows, const Band& band);

 private:
  struct Race {
    bool finished = false;
    bool readable = true;
    int place = 0;
    double seconds = 0.0;
    int crashes = 0;
    std::string file;
  };
  static Race RunOne(const std::filesystem::path& contentRoot, int level, int style, unsigned seed);
};
