#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Status of a progression event: a level was started, failed or completed.
enum class ProgressionStatus { Start, Fail, Complete };

// What is known about a race when its event is sent; empty where unknown.
struct ProgressionDetails {
  // Game time from the race's start to this event, seconds.
  std::optional<double> raceSeconds;
  // The player's finishing place (1 = first).
  std::optional<int> place;
};

// One recorded progression event, as stored.
struct AnalyticsEvent {
  // UTC time of the event, ISO 8601 with milliseconds ("2026-12-24T10:54:12.345Z").
  std::string time;
  // Id of the start of the game that sent it (grows by one per start).
  std::int64_t run = 0;
  ProgressionStatus status = ProgressionStatus::Start;
  // Progression id, e.g. "Level_0".
  std::string levelId;
  ProgressionDetails details;
};

// The stored word for a status: "start", "fail" or "complete".
const char* ProgressionStatusName(ProgressionStatus status);

}  // namespace engine
