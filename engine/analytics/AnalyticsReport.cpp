/*
 * Turns a flat list of progression events into one row per level and prints the rows as a
 * fixed-width table. Build counts events and gathers race times in two maps keyed by level id,
 * derives win rate and median from them and then sorts; Format only prints what the rows hold.
 */
#include "engine/analytics/AnalyticsReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

namespace engine {

namespace {

// The N of "Level_N", or -1 for any other id.
long long LevelNumber(const std::string& id) {
  constexpr std::string_view prefix = "Level_";
  // Between 1 and 12 digits may follow the prefix, so the number cannot overflow a long long.
  if (id.size() <= prefix.size() || id.size() > prefix.size() + 12 || id.compare(0, prefix.size(), prefix) != 0)
    return -1;
  long long number = 0;
  for (std::size_t i = prefix.size(); i < id.size(); ++i) {
    if (id[i] < '0' || id[i] > '9') return -1;
    number = number * 10 + (id[i] - '0');
  }
  return number;
}

// Puts "Level_2" before "Level_10", which a text compare would reverse. Equal numbers, as in
// "Level_1" and "Level_01", fall back to text, so different ids never tie.
bool ComesFirst(const std::string& a, const std::string& b) {
  const long long na = LevelNumber(a), nb = LevelNumber(b);
  if ((na < 0) != (nb < 0)) return na >= 0;
  if (na >= 0 && na != nb) return na < nb;
  return a < b;
}

// Sorts its own copy. An even count averages the middle two: 10, 20, 40, 50 gives 30.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

std::vector<AnalyticsReport::LevelRow> AnalyticsReport::Build(const std::vector<AnalyticsEvent>& events) {
  std::map<std::string, LevelRow> rows;
  std::map<std::string, std::vector<double>> times;
  for (const AnalyticsEvent& event : events) {
    LevelRow& row = rows[event.levelId];
    row.levelId = event.levelId;
    switch (event.status) {
      case ProgressionStatus::Start:
        ++row.starts;
        break;
      case ProgressionStatus::Complete:
        ++row.completions;
        break;
      case ProgressionStatus::Fail:
        ++row.failures;
        break;
    }
    if (event.status != ProgressionStatus::Start && event.details.raceSeconds)
      times[event.levelId].push_back(*event.details.raceSeconds);
  }
  std::vector<LevelRow> out;
  for (auto& [id, row] : rows) {
    const int finished = row.completions + row.failures;
    // 3 completions and 1 failure give 0.75; races started but never finished don't count.
    if (finished > 0) row.winRate = static_cast<double>(row.completions) / finished;
    row.medianRaceSeconds = Median(times[id]);
    out.push_back(row);
  }
  std::sort(out.begin(), out.end(),
            [](const LevelRow& a, const LevelRow& b) { return ComesFirst(a.levelId, b.levelId); });
  return out;
}

std::string AnalyticsReport::Format(const std::vector<LevelRow>& rows) {
  std::string text;
  char line[160];
  std::snprintf(line, sizeof(line), "%-12s %8s %12s %9s %9s %17s\n", "level", "starts", "completions", "failures",
                "win rate", "median race time");
  text += line;
  for (const LevelRow& row : rows) {
    // The dash stays when the row has no value.
    char rate[16] = "-";
    if (row.winRate) std::snprintf(rate, sizeof(rate), "%.0f%%", *row.winRate * 100.0);
    char median[24] = "-";
    if (row.medianRaceSeconds) std::snprintf(median, sizeof(median), "%.1f s", *row.medianRaceSeconds);
    std::snprintf(line, sizeof(line), "%-12s %8d %12d %9d %9s %17s\n", row.levelId.c_str(), row.starts, row.completions,
                  row.failures, rate, median);
    text += line;
  }
  if (rows.empty()) text += "(no races recorded)\n";
  return text;
}

}  // namespace engine
