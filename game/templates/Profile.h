#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/SceneSystem.h"

// Tag-based stopwatch for ad-hoc timing of code sections, one per scene
// (scene.GetSystem<Profile>()): StartProfile(tag) and EndProfile(tag) bracket a
// section any number of times; PrintResults() writes the total and average time per
// tag to the scene's log. Time is a high-resolution counter added to a wall-clock
// base. Numbers are written with '.' whatever the process locale.
class Profile : public engine::SceneSystem {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  // What is kept per tag.
  struct ProfilePoint {
    // When the tag was last started (UTC).
    TimePoint lastRecorded{};
    // Sum of all completed start-to-end spans.
    Duration totalTime{0};
    // Number of completed spans.
    int totalCalls = 0;
  };

  explicit Profile(engine::Scene& scene);

  // The current time: the clock base plus the counter's elapsed time. Takes a new base
  // when there is none yet or the measurement period is older than 10 seconds.
  TimePoint UtcNow();
  // Starts (or restarts) the span of a tag.
  void StartProfile(const std::string& tag);
  // Ends the span of a tag and adds it to the tag's total; logs an error and changes
  // nothing for a tag that was never started.
  void EndProfile(const std::string& tag);
  // Forgets every tag and starts a new measurement period.
  void Reset();
  // Logs the report of every tag with completed spans, in first-start order.
  void PrintResults();
  // The report PrintResults logs.
  std::string BuildResults();

  // The entry of a tag, or nullptr when it was never started.
  const ProfilePoint* Find(const std::string& tag) const;

  // Replaces the wall clock and the high-resolution counter (for tests). `counterNow`
  // reads a monotonic time from any fixed origin.
  void SetClock(std::function<TimePoint()> systemNow, std::function<Duration()> counterNow);

 private:
  TimePoint SystemNow() const { return _systemNow(); }
  ProfilePoint& Entry(const std::string& tag);

  // Entries in first-start order, with an index by tag.
  std::vector<std::pair<std::string, ProfilePoint>> profiles;
  std::unordered_map<std::string, std::size_t> _profileIndex;
  // Start of the measurement period.
  TimePoint startTime;
  // Wall-clock base of the counter.
  TimePoint _startTime{};
  // Counter reading at the base; none until the first reading.
  bool _stopWatchRunning = false;
  Duration _stopWatchOrigin{0};
  // Re-basing limit of the clock.
  Duration _maxIdle = std::chrono::seconds(10);

  std::function<TimePoint()> _systemNow;
  std::function<Duration()> _counterNow;
};
