#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

namespace engine {

// Per-level figures of recorded progression events, for the maker's report.
class AnalyticsReport {
 public:
  struct LevelRow {
    std::string levelId;
    int starts = 0;
    int completions = 0;
    int failures = 0;
    // Completions out of finished races (completions + failures), 0..1; empty when none finished.
    std::optional<double> winRate;
    // Median race time of finished races that carry one, seconds; empty when none does.
    std::optional<double> medianRaceSeconds;
  };

  // One row per level id, "Level_N" ids in the order of N, other ids after them by name.
  static std::vector<LevelRow> Build(const std::vector<AnalyticsEvent>& events);
  // The rows as a text table with a header line, one line per level.
  static std::string Format(const std::vector<LevelRow>& rows);
};

}  // namespace engine
