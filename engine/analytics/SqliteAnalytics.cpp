/*
 * Stores progression events in SQLite from a writer thread, so that the caller never waits for a
 * commit. The constructor opens the database, adds a run and prepares the insert before it starts
 * the thread; from then until the join in the destructor only that thread touches the connection.
 * Write puts events in a queue guarded by _mutex, WriterLoop takes them out one by one, and Flush
 * waits for the queue to drain. A failure on the writer travels back through _failure and _failed
 * and is logged by the caller's thread. ReadEvents is separate and uses a connection of its own.
 */
#include "engine/analytics/SqliteAnalytics.h"

// The browser build has no SQLite and no threads: web/SqliteAnalyticsWeb.cpp stands in.
#if !defined(__EMSCRIPTEN__)

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Version 1 of the layout; a database of a later version is left alone.
constexpr int SchemaVersion = 1;

// Runs at every open, hence IF NOT EXISTS. The words in the CHECK must stay equal to those of
// ProgressionStatusName, or the insert of an event fails and ends writing for the run.
constexpr const char* CreateTables =
    "CREATE TABLE IF NOT EXISTS runs("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " started_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL,"
    " run INTEGER NOT NULL REFERENCES runs(id),"
    " kind TEXT NOT NULL CHECK(kind IN ('start', 'fail', 'complete')),"
    " level_id TEXT NOT NULL,"
    " race_seconds REAL,"
    " place INTEGER);";

constexpr const char* InsertEvent =
    "INSERT INTO events(time, run, kind, level_id, race_seconds, place) VALUES(?1, ?2, ?3, ?4, ?5, ?6)";

// Leaves `status` untouched and returns false for NULL or an unknown word; ReadEvents then skips
// the row.
bool StatusFromName(const unsigned char* text, ProgressionStatus& status) {
  if (!text) return false;
  const std::string_view name(reinterpret_cast<const char*>(text));
  for (ProgressionStatus s : {ProgressionStatus::Start, ProgressionStatus::Fail, ProgressionStatus::Complete}) {
    if (name == ProgressionStatusName(s)) {
      status = s;
      return true;
    }
  }
  return false;
}

// Copies the text because SQLite's pointer is valid only until the statement steps on or is
// finalized; NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

SqliteAnalytics::SqliteAnalytics(fs::path path, Log* log) : _path(std::move(path)), _log(log) {
  Open();
  // _insert is prepared last in Open and cleared by Close, so a non-null value means that every
  // step worked. Otherwise no thread starts and _open stays false.
  if (_insert) {
    _open = true;
    _writer = std::thread([this] { WriterLoop(); });
  }
}

SqliteAnalytics::~SqliteAnalytics() {
  if (_writer.joinable()) {
    {
      // Setting the flag under the mutex keeps the writer from missing the wake-up between testing
      // its condition and going to sleep.
      std::lock_guard<std::mutex> lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    _writer.join();
  }
  // The writer may have failed after the last Write or Poll; with the thread joined, this is the
  // last chance to log it.
  ReportFailure();
  Close();
}

fs::path SqliteAnalytics::DefaultPath() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return base / "penguin-race" / "analytics.db";
}

std::string SqliteAnalytics::UtcNowText() {
  const auto now = std::chrono::system_clock::now();
  // The remainder keeps only the milliseconds within the second: 5250 ms since the epoch gives
  // 250, printed as ".250".
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
  return text;
}

void SqliteAnalytics::Open() {
  std::error_code ec;
  if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ec);
  // Never wait for a lock: a wait would stall the frame.
  if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    GiveUp("opening it");
    return;
  }
  sqlite3_busy_timeout(_db, 0);
  // SQLite may open a file read-only although read-write was asked for, and still report success,
  // so this has to be asked separately.
  if (sqlite3_db_readonly(_db, "main") == 1) {
    GiveUp("opening it for writing", "it is read-only");
    return;
  }
  // WAL: a commit appends to the log, so a kill mid-write loses at most the event
  // being written; NORMAL syncs only at checkpoints, which a process kill survives.
  sqlite3_stmt* mode = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW)
    wal = ColumnText(mode, 0) == "wal";
  sqlite3_finalize(mode);
  if (!wal) {
    GiveUp("switching it to WAL mode");
    return;
  }
  // A checkpoint syncs the file and can take tens of milliseconds: never inside a
  // frame. The log is folded into the database here, at open, and at close.
  if (!Exec("PRAGMA synchronous=NORMAL") || !Exec("PRAGMA wal_autocheckpoint=0") ||
      !Exec("PRAGMA wal_checkpoint(TRUNCATE)") || !Exec("BEGIN IMMEDIATE"))
    return;

  // Read inside the transaction: BEGIN IMMEDIATE already holds the write lock, so no other process
  // can change the layout between this check and the table creation. A new database reports 0.
  sqlite3_stmt* version = nullptr;
  int storedVersion = -1;
  if (sqlite3_prepare_v2(_db, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
      sqlite3_step(version) == SQLITE_ROW)
    storedVersion = sqlite3_column_int(version, 0);
  sqlite3_finalize(version);
  if (storedVersion < 0) {
    GiveUp("reading its version");
    return;
  }
  if (storedVersion > SchemaVersion) {
    if (_log)
      _log->Warning("Analytics database " + _path.string() + " has a newer layout (version " +
                    std::to_string(storedVersion) + "); this run's analytics events are dropped");
    // Closing rolls back the open transaction, and with _insert still null the constructor starts
    // no writer.
    Close();
    return;
  }
  if (!Exec(CreateTables)) return;
  if (storedVersion == 0 && !Exec("PRAGMA user_version=1")) return;

  sqlite3_stmt* run = nullptr;
  const std::string started = UtcNowText();
  bool runAdded = sqlite3_prepare_v2(_db, "INSERT INTO runs(started_at) VALUES(?1)", -1, &run, nullptr) == SQLITE_OK &&
                  sqlite3_bind_text(run, 1, started.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                  sqlite3_step(run) == SQLITE_DONE;
  sqlite3_finalize(run);
  if (!runAdded) {
    GiveUp("starting a run");
    return;
  }
  _run = sqlite3_last_insert_rowid(_db);
  if (!Exec("COMMIT")) {
    // The run's row was not committed, so its id must not be handed out.
    _run = 0;
    return;
  }
  if (sqlite3_prepare_v2(_db, InsertEvent, -1, &_insert, nullptr) != SQLITE_OK) GiveUp("preparing its writes");
}

bool SqliteAnalytics::Exec(const char* sql) {
  if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  GiveUp("setting it up");
  return false;
}

void SqliteAnalytics::Write(ProgressionStatus status, std::string_view progressionId,
                            const ProgressionDetails& details) {
  ReportFailure();
  if (!IsWriting()) return;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // A full queue drops the new event without a log entry and keeps the older ones.
    if (_queue.size() >= QueueLimit) return;
    // The time is taken here, so the row tells when the event was sent and not when the disk got
    // to it.
    _queue.push_back({UtcNowText(), status, std::string(progressionId), details});
  }
  _wake.notify_one();
}

void SqliteAnalytics::Flush() {
  if (_writer.joinable()) {
    std::unique_lock<std::mutex> lock(_mutex);
    // An empty queue is not enough: the event being written has already left it, and _writing
    // covers that gap.
    _idle.wait(lock, [this] { return _queue.empty() && !_writing; });
  }
  ReportFailure();
}

void SqliteAnalytics::WriterLoop() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
    // Reached with an empty queue only when stopping, so events still queued at shutdown are
    // written before the thread ends.
    if (_queue.empty()) break;
    const Pending event = std::move(_queue.front());
    _queue.pop_front();
    _writing = true;
    // The commit runs without the lock, so Write can go on queueing while the disk is busy.
    lock.unlock();
    const bool written = !_failed.load() && Insert(event);
    // The message is built on this thread before anything else uses the connection, while SQLite
    // still holds the text of this error.
    const std::string failure = written || _failed.load() ? std::string() : FailureText("writing an event", nullptr);
    lock.lock();
    _writing = false;
    if (!failure.empty()) {
      // The text is stored before the flag, because ReportFailure looks at the flag first and then
      // reads the text. Clearing the queue lets a waiting Flush return.
      _failure = failure;
      _failed.store(true);
      _queue.clear();
    }
    if (_queue.empty()) _idle.notify_all();
  }
  _idle.notify_all();
}

// No transaction is open here, so each step commits its own row. Bindings outlive a reset, which
// is why absent details are bound to NULL explicitly; otherwise the previous event's time or place
// would be stored again.
bool SqliteAnalytics::Insert(const Pending& event) {
  sqlite3_bind_text(_insert, 1, event.time.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(_insert, 2, _run);
  sqlite3_bind_text(_insert, 3, ProgressionStatusName(event.status), -1, SQLITE_STATIC);
  sqlite3_bind_text(_insert, 4, event.levelId.c_str(), static_cast<int>(event.levelId.size()), SQLITE_TRANSIENT);
  if (event.details.raceSeconds)
    sqlite3_bind_double(_insert, 5, *event.details.raceSeconds);
  else
    sqlite3_bind_null(_insert, 5);
  if (event.details.place)
    sqlite3_bind_int(_insert, 6, *event.details.place);
  else
    sqlite3_bind_null(_insert, 6);
  const int result = sqlite3_step(_insert);
  // Needed after success and failure alike: the statement cannot take new bindings until it is
  // reset.
  sqlite3_reset(_insert);
  return result == SQLITE_DONE;
}

void SqliteAnalytics::ReportFailure() {
  // _failureReported has no lock, so this belongs on the thread that calls Write, Poll and Flush,
  // not on the writer.
  if (_failureReported || !_failed.load()) return;
  std::string failure;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    failure = _failure;
  }
  _failureReported = true;
  if (_log) _log->Warning(failure);
}

std::string SqliteAnalytics::FailureText(const std::string& what, const char* reason) const {
  if (!reason) reason = _db ? sqlite3_errmsg(_db) : "out of memory";
  return "Analytics database " + _path.string() + " cannot be used (" + what + ": " + reason +
         "); this run's analytics events are dropped";
}

void SqliteAnalytics::GiveUp(const std::string& what, const char* reason) {
  if (_log) _log->Warning(FailureText(what, reason));
  Close();
}

void SqliteAnalytics::Close() {
  // The statement goes before its connection; both pointers are nulled, so a second Close, as in
  // the destructor after a failed open, does nothing.
  if (_insert) sqlite3_finalize(_insert);
  _insert = nullptr;
  // Closing rolls back an open transaction; the last connection also checkpoints the log.
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

bool SqliteAnalytics::ReadEvents(const fs::path& path, std::vector<AnalyticsEvent>& events, std::string& error) {
  events.clear();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = "no analytics database at " + path.string();
    return false;
  }
  sqlite3* db = nullptr;
  // Read-write so that the log of a killed run is recovered; read-only as a fallback.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle behind, which has to be closed before the pointer is
    // reused.
    sqlite3_close_v2(db);
    db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      error = path.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
      sqlite3_close_v2(db);
      return false;
    }
  }
  // Unlike the game's own connection, this one may wait up to two seconds for a lock.
  sqlite3_busy_timeout(db, 2000);
  // A database whose first run was stopped before it made its tables holds no events yet.
  sqlite3_stmt* tables = nullptr;
  bool ok = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'events'", -1,
                               &tables, nullptr) == SQLITE_OK &&
            sqlite3_step(tables) == SQLITE_ROW;
  const bool hasEvents = ok && sqlite3_column_int(tables, 0) > 0;
  sqlite3_finalize(tables);
  if (ok && !hasEvents) {
    sqlite3_close_v2(db);
    return true;
  }
  sqlite3_stmt* query = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "SELECT time, run, kind, level_id, race_seconds, place FROM events ORDER BY id", -1,
                                &query, nullptr) == SQLITE_OK;
  int result = SQLITE_DONE;
  while (ok && (result = sqlite3_step(query)) == SQLITE_ROW) {
    AnalyticsEvent event;
    if (!StatusFromName(sqlite3_column_text(query, 2), event.status)) continue;
    event.time = ColumnText(query, 0);
    event.run = sqlite3_column_int64(query, 1);
    event.levelId = ColumnText(query, 3);
    if (sqlite3_column_type(query, 4) != SQLITE_NULL) event.details.raceSeconds = sqlite3_column_double(query, 4);
    if (sqlite3_column_type(query, 5) != SQLITE_NULL) event.details.place = sqlite3_column_int(query, 5);
    events.push_back(std::move(event));
  }
  // Only SQLITE_DONE means that all rows were seen; after another result `events` may hold the
  // rows read so far.
  ok = ok && result == SQLITE_DONE;
  // Taken before the close, since the message belongs to the connection.
  if (!ok) error = path.string() + ": " + sqlite3_errmsg(db);
  sqlite3_finalize(query);
  sqlite3_close_v2(db);
  return ok;
}

}  // namespace engine

#endif  // !defined(__EMSCRIPTEN__)
