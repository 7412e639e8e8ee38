#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// Progression events in a local SQLite database, one row per event (time, run,
// kind, level id, race time and place where known). Each start of the game is a
// new run with its own id.
//
// Every event is its own transaction in WAL mode, so a process killed at any
// moment leaves a database that opens and holds every event written before.
// The frame only queues an event: a writer thread of this back end commits it,
// because a commit can wait several milliseconds for a busy disk. Nothing waits
// for a lock either: a database that is locked, read-only, corrupt or of a newer
// format gets one warning in the log (on the main thread, with the next event or
// frame), and the rest of this run's events are dropped.
class SqliteAnalytics : public AnalyticsBackend {
 public:
  // Opens (or creates, with its folder) the database at `path` and starts a new run.
  SqliteAnalytics(std::filesystem::path path, Log* log);
  // Writes what is still queued, then closes the database.
  ~SqliteAnalytics() override;
  SqliteAnalytics(const SqliteAnalytics&) = delete;
  SqliteAnalytics& operator=(const SqliteAnalytics&) = delete;

  // The user's data folder for this game: $XDG_DATA_HOME or ~/.local/share, then
  // penguin-race/analytics.db.
  static std::filesystem::path DefaultPath();

  // Queues the event for the writer; never waits for the disk.
  void Write(ProgressionStatus status, std::string_view progressionId, const ProgressionDetails& details) override;
  // Logs a failure of the writer (once).
  void Poll() override { ReportFailure(); }
  // Waits until every queued event is committed or dropped, then logs a failure (once).
  void Flush();

  // False once writing was given up for this run (or never began); Flush first to
  // see the fate of queued events.
  bool IsWriting() const { return _open && !_failed.load(); }
  // This run's id; 0 when writing never began.
  std::int64_t GetRunId() const { return _run; }
  const std::filesystem::path& GetPath() const { return _path; }

  // Every stored event in the order written; false with `error` set when the
  // database cannot be read.
  static bool ReadEvents(const std::filesystem::path& path, std::vector<AnalyticsEvent>& events, std::string& error);

  // The current UTC time as stored ("2026-12-24T10:54:12.345Z").
  static std::string UtcNowText();

  // Events waiting for the writer at most; later ones are dropped until it catches up.
  static constexpr std::size_t QueueLimit = 1024;

 private:
  struct Pending {
    std::string time;
    ProgressionStatus status;
    std::string levelId;
    ProgressionDetails details;
  };

  void Open();
  bool Exec(const char* sql);
  // Reports the failure of `what` during Open (SQLite's message unless `reason` is given) and closes.
  void GiveUp(const std::string& what, const char* reason = nullptr);
  std::string FailureText(const std::string& what, const char* reason) const;
  void Close();
  void WriterLoop();
  bool Insert(const Pending& event);
  void ReportFailure();

  std::filesystem::path _path;
  Log* _log = nullptr;
  // Owned by the writer thread while it runs.
  sqlite3* _db = nullptr;
  sqlite3_stmt* _insert = nullptr;
  std::int64_t _run = 0;
  bool _open = false;

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Pending> _queue;
  bool _writing = false;
  bool _stopping = false;
  std::atomic<bool> _failed{false};
  std::string _failure;
  bool _failureReported = false;
  std::thread _writer;
};

}  // namespace engine
