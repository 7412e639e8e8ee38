/*
 * Accumulates the time between start and end calls per tag and formats the totals as a text
 * report. StartProfile stores a timestamp from UtcNow in the tag's entry, and EndProfile adds the
 * time since then to the total. Entries sit in a vector that keeps first-start order, while a map
 * from tag to position makes lookup quick. The two similar fields differ: startTime begins the
 * reported runtime, _startTime is the base that counter readings are added to.
 */
#include "game/templates/Profile.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/NumberUtils.h"

namespace {

// Converts to floating-point seconds, so fractions survive: 1500 milliseconds become 1.5.
double Seconds(Profile::Duration duration) {
  return std::chrono::duration<double>(duration).count();
}

std::string Fixed(double value, int decimals) {
  return TalvoGames::Tools::Extensions::NumberUtils::DToStrFixed(value, decimals);
}

}  // namespace

Profile::Profile(engine::Scene& scene)
    : engine::SceneSystem(scene), _systemNow([] { return std::chrono::system_clock::now(); }), _counterNow([] {
        return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
      }) {
  // Set in the body because startTime is declared before _systemNow, so its own initializer would
  // run before that clock exists.
  startTime = SystemNow();
}

void Profile::SetClock(std::function<TimePoint()> systemNow, std::function<Duration()> counterNow) {
  _systemNow = std::move(systemNow);
  _counterNow = std::move(counterNow);
  // Forces the next UtcNow to take a fresh base and origin. An origin read from the old counter
  // would mean nothing against the new one.
  _stopWatchRunning = false;
  startTime = SystemNow();
}

Profile::TimePoint Profile::UtcNow() {
  const TimePoint now = SystemNow();
  if (!_stopWatchRunning || now - startTime > _maxIdle) {
    _startTime = now;
    _stopWatchOrigin = _counterNow();
    _stopWatchRunning = true;
  }
  return _startTime + (_counterNow() - _stopWatchOrigin);
}

// Finds or creates the entry. The reference holds only until another tag is added or Reset is
// called, since a growing vector moves its elements; that is also why the index stores positions,
// not pointers.
Profile::ProfilePoint& Profile::Entry(const std::string& tag) {
  auto it = _profileIndex.find(tag);
  if (it != _profileIndex.end()) return profiles[it->second].second;
  // Must come before the entry is appended, while the vector's size is still the new entry's
  // position.
  _profileIndex.emplace(tag, profiles.size());
  profiles.emplace_back(tag, ProfilePoint{});
  return profiles.back().second;
}

const Profile::ProfilePoint* Profile::Find(const std::string& tag) const {
  auto it = _profileIndex.find(tag);
  return it == _profileIndex.end() ? nullptr : &profiles[it->second].second;
}

void Profile::StartProfile(const std::string& tag) {
  Entry(tag).lastRecorded = UtcNow();
}

void Profile::EndProfile(const std::string& tag) {
  auto it = _profileIndex.find(tag);
  if (it == _profileIndex.end()) {
    GetScene().GetLog().Error("Can only end profiling for a tag which has already been started (tag was " + tag + ")");
    return;
  }
  ProfilePoint& point = profiles[it->second].second;
  point.totalTime += UtcNow() - point.lastRecorded;
  point.totalCalls += 1;
}

// List and index are cleared together, because a position left in the index would point past the
// emptied list.
void Profile::Reset() {
  profiles.clear();
  _profileIndex.clear();
  startTime = SystemNow();
}

std::string Profile::BuildResults() {
  std::string report = "============================\n\t\t\t\tProfile results:\n============================\n";
  for (const auto& [tag, point] : profiles) {
    // Leaves out tags that were started but never ended, which also keeps the average below from
    // dividing by zero. Three calls totalling 0.006 seconds average 0.002000000.
    if (point.totalCalls <= 0) continue;
    const double seconds = Seconds(point.totalTime);
    const int calls = point.totalCalls;
    report += "\nProfile " + tag + " took " + Fixed(seconds, 9) + " seconds to complete over " + std::to_string(calls) +
              " iteration" + (calls == 1 ? "" : "s") + ", averaging " + Fixed(seconds / calls, 9) + " seconds per call";
  }
  // The runtime is wall-clock time since construction, the last Reset or the last SetClock,
  // whichever came latest, and so includes time outside any tag.
  report += "\n\n============================\n\t\tTotal runtime: " + Fixed(Seconds(SystemNow() - startTime), 3) +
            " seconds\n============================";
  return report;
}

void Profile::PrintResults() {
  GetScene().GetLog().Info(BuildResults());
}
