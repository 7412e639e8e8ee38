#include "engine/analytics/SqliteAnalytics.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The browser build keeps no analytics database: the page has no lasting file system
// and no threads for the writer. The back end takes events and drops them; the scene
// runs as with a database that could not be opened, without the warning.
namespace engine {

SqliteAnalytics::SqliteAnalytics(std::filesystem::path path, Log* log) : _path(std::move(path)), _log(log) {
  _db = nullptr;
  _insert = nullptr;
  _writing = _stopping = _failureReported = false;
}

SqliteAnalytics::~SqliteAnalytics() = default;

std::filesystem::path SqliteAnalytics::DefaultPath() {
  return std::filesystem::path("penguin-race") / "analytics.db";
}

std::string SqliteAnalytics::UtcNowText() {
  return std::string();
}

void SqliteAnalytics::Write(ProgressionStatus, std::string_view, const ProgressionDetails&) {}

void SqliteAnalytics::Flush() {}

void SqliteAnalytics::ReportFailure() {}

bool SqliteAnalytics::ReadEvents(const std::filesystem::path&, std::vector<AnalyticsEvent>& events,
                                 std::string& error) {
  events.clear();
  error = "the browser build keeps no analytics database";
  return false;
}

}  // namespace engine
