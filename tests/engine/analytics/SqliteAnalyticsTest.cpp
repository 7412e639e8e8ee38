/*
 * Runs the analytics writer on real database files in temporary folders and reads them back
 * through a second path, the static ReadEvents. A test writes inside a scope so that the writer is
 * destroyed before the rows are counted. The failure tests first build a good database or a broken
 * file, then lock it, change its mode or raise its version, and send one race through it. They
 * expect a single warning, a writer that has given up and a file whose earlier rows are still
 * there.
 */
#include "engine/analytics/SqliteAnalytics.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

// Capture is on because the tests count and search the messages; echo is off so that expected
// warnings don't clutter the test output.
Log QuietLog() {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  return log;
}

std::vector<AnalyticsEvent> ReadAll(const std::filesystem::path& path) {
  std::vector<AnalyticsEvent> events;
  std::string error;
  // A failed read marks the test as failed but doesn't stop it, so callers check the size with
  // ASSERT before they index the result.
  EXPECT_TRUE(SqliteAnalytics::ReadEvents(path, events, error)) << error;
  return events;
}

TEST(SqliteAnalyticsTest, WritesOneRowPerEventWithItsRunKindIdAndRaceResult) {
  TempDirectory dir;
  // Neither "deep" nor "folder" exists in the new temporary directory, so opening the database has
  // to create both.
  const auto path = dir / "deep/folder/analytics.db";
  Log log = QuietLog();
  {
    // There is no Flush in this scope: the three rows must be in the file by the time the writer's
    // destructor has run.
    SqliteAnalytics analytics(path, &log);
    ASSERT_TRUE(analytics.IsWriting());
    EXPECT_EQ(analytics.GetRunId(), 1);
    analytics.Write(ProgressionStatus::Start, "Level_0", {});
    analytics.Write(ProgressionStatus::Fail, "Level_0", {12.5, std::nullopt});
    analytics.Write(ProgressionStatus::Complete, "Level_4", {40.25, 1});
  }
  EXPECT_TRUE(log.Captured().empty());

  const std::vector<AnalyticsEvent> events = ReadAll(path);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].status, ProgressionStatus::Start);
  EXPECT_EQ(events[0].levelId, "Level_0");
  // A missing race time or place must come back as an empty optional, not as 0, which would look
  // like a real result.
  EXPECT_FALSE(events[0].details.raceSeconds);
  EXPECT_FALSE(events[0].details.place);
  EXPECT_EQ(events[1].status, ProgressionStatus::Fail);
  EXPECT_EQ(events[1].details.raceSeconds, 12.5);
  EXPECT_FALSE(events[1].details.place);
  EXPECT_EQ(events[2].status, ProgressionStatus::Complete);
  EXPECT_EQ(events[2].levelId, "Level_4");
  EXPECT_EQ(events[2].details.raceSeconds, 40.25);
  EXPECT_EQ(events[2].details.place, 1);
  for (const AnalyticsEvent& event : events) {
    EXPECT_EQ(event.run, 1);
    // 2026-12-24T10:54:12.345Z
    ASSERT_EQ(event.time.size(), 24u) << event.time;
    EXPECT_EQ(event.time[10], 'T');
    EXPECT_EQ(event.time.back(), 'Z');
  }
}

TEST(SqliteAnalyticsTest, EveryStartOfTheGameIsANewRun) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  Log log = QuietLog();
  for (int run = 1; run <= 3; ++run) {
    // The writer is destroyed at the end of each pass, so the next pass opens the same file again
    // and must get the next run id: 1, 2, 3.
    SqliteAnalytics analytics(path, &log);
    EXPECT_EQ(analytics.GetRunId(), run);
    analytics.Write(ProgressionStatus::Start, "Level_" + std::to_string(run), {});
  }
  const std::vector<AnalyticsEvent> events = ReadAll(path);
  ASSERT_EQ(events.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].run, i + 1);
    EXPECT_EQ(events[i].levelId, "Level_" + std::to_string(i + 1));
  }
}

TEST(SqliteAnalyticsTest, IdsAreStoredAsTextNeverAsSql) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  Log log = QuietLog();
  // Pasted into a statement, the quote and bracket would end the value and the rest would drop the
  // table. The second event proves that the table still takes rows.
  const std::string id = "Level_1'); DROP TABLE events; --";
  {
    SqliteAnalytics analytics(path, &log);
    analytics.Write(ProgressionStatus::Start, id, {});
    analytics.Write(ProgressionStatus::Start, "Level_2", {});
  }
  const std::vector<AnalyticsEvent> events = ReadAll(path);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].levelId, id);
}

TEST(SqliteAnalyticsTest, DefaultPathIsInTheUsersDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the pointer from getenv may no longer hold the old text after setenv
  // changes the variable.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  EXPECT_EQ(SqliteAnalytics::DefaultPath(), std::filesystem::path("/somewhere/data/penguin-race/analytics.db"));
  unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME"); home && *home) {
    EXPECT_EQ(SqliteAnalytics::DefaultPath(), std::filesystem::path(home) / ".local/share/penguin-race/analytics.db");
  }
  // If the variable wasn't set before, the unsetenv above has already restored that state. Here
  // `old` is just tested for null; the text comes from the copy.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(SqliteAnalyticsTest, ReadingAMissingDatabaseSaysSo) {
  TempDirectory dir;
  std::vector<AnalyticsEvent> events;
  std::string error;
  EXPECT_FALSE(SqliteAnalytics::ReadEvents(dir / "none.db", events, error));
  EXPECT_NE(error.find("none.db"), std::string::npos);
  // SQLite creates a missing file on a plain open, so this makes sure that a failed read leaves no
  // empty database behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
}

// A database another program holds the write lock of, through its own connection.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK);
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write and lock
    // nothing yet.
    EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Closing with the transaction still open rolls it back, so the lock ends with this object even
  // when Commit wasn't called.
  ~WriteLock() { sqlite3_close_v2(_db); }
  void Commit() { EXPECT_EQ(sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }

 private:
  sqlite3* _db = nullptr;
};

void MakeDatabase(const std::filesystem::path& path) {
  // Leaves one row from run 1, which is why later tests expect a size of 1 when nothing more got
  // in.
  Log log = QuietLog();
  SqliteAnalytics analytics(path, &log);
  analytics.Write(ProgressionStatus::Start, "Level_0", {});
  ASSERT_TRUE(log.Captured().empty());
}

int Warnings(const Log& log) {
  return static_cast<int>(log.Messages(LogLevel::Warning).size());
}

// Opens the database, writes a race's three events and reports how many warnings that gave.
int PlayOneRace(const std::filesystem::path& path, Log& log) {
  SqliteAnalytics analytics(path, &log);
  analytics.Write(ProgressionStatus::Start, "Level_7", {});
  analytics.Write(ProgressionStatus::Fail, "Level_7", {3.0, 2});
  analytics.Write(ProgressionStatus::Start, "Level_7", {});
  analytics.Flush();
  // A writer that still claims to work gives -1, so a result of 1 proves two things: one warning
  // was logged and writing has stopped.
  return analytics.IsWriting() ? -1 : Warnings(log);
}

TEST(SqliteAnalyticsTest, CorruptDatabaseGivesOneWarningAndIsLeftAlone) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  const std::string garbage(8192, 'x');
  // The temporary stream closes at the end of this statement, so the 8192 bytes are on disk before
  // the writer opens the file.
  std::ofstream(path, std::ios::binary) << garbage;
  Log log = QuietLog();
  EXPECT_EQ(PlayOneRace(path, log), 1);
  EXPECT_NE(log.Messages(LogLevel::Warning)[0].find(path.string()), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(path), garbage.size());
}

TEST(SqliteAnalyticsTest, DatabaseLockedAtStartGivesOneWarning) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  MakeDatabase(path);
  WriteLock lock(path);
  Log log = QuietLog();
  EXPECT_EQ(PlayOneRace(path, log), 1);
  EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("locked"), std::string::npos);
  lock.Commit();
  // The single row is the one from MakeDatabase; none of the race's three events was stored.
  EXPECT_EQ(ReadAll(path).size(), 1u);
}

TEST(SqliteAnalyticsTest, DatabaseLockedDuringARunDropsTheRestOfThatRunOnly) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  Log log = QuietLog();
  {
    SqliteAnalytics analytics(path, &log);
    analytics.Write(ProgressionStatus::Start, "Level_1", {});
    // Puts the first event in the file before the lock is taken, so that it counts as written.
    analytics.Flush();
    {
      WriteLock lock(path);
      analytics.Write(ProgressionStatus::Fail, "Level_1", {});
      analytics.Write(ProgressionStatus::Start, "Level_1", {});
      // Makes both events meet the lock while it is still held; after the commit they could
      // succeed.
      analytics.Flush();
      lock.Commit();
    }
    // Not queued and not retried once the lock is gone.
    analytics.Write(ProgressionStatus::Complete, "Level_1", {});
    analytics.Flush();
    EXPECT_FALSE(analytics.IsWriting());
  }
  EXPECT_EQ(Warnings(log), 1);
  {
    SqliteAnalytics next(path, &log);
    next.Write(ProgressionStatus::Start, "Level_2", {});
  }
  // Both runs share this log, so an unchanged count means that the second run opened and wrote
  // without a warning.
  EXPECT_EQ(Warnings(log), 1);
  const std::vector<AnalyticsEvent> events = ReadAll(path);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].levelId, "Level_1");
  EXPECT_EQ(events[1].levelId, "Level_2");
  EXPECT_EQ(events[1].run, 2);
}

// Runs `body` in a child process without root's right to write anywhere; its exit code.
int RunUnprivileged(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first, since a process that has given up root may no longer change it. Code
    // 100 marks a failed drop, apart from the body's own 0 and 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    // _exit ends the child without running the test program's exit handlers a second time. An exit
    // code keeps 8 bits, so the body should return 0 to 255.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(SqliteAnalyticsTest, ReadOnlyDatabaseGivesOneWarning) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  MakeDatabase(path);
  // The child may run as another user, who needs this mode to reach the file inside the folder.
  chmod(dir.Path().c_str(), 0755);
  chmod(path.c_str(), 0444);
  // The child's log is lost when it exits, so the messages are checked in there and the result is
  // an exit code: 0 for as expected, 1 for not. The count is tested before [0] is read.
  const int warnings = RunUnprivileged([&path] {
    Log log = QuietLog();
    return PlayOneRace(path, log) == 1 && log.Messages(LogLevel::Warning)[0].find("read") != std::string::npos ? 0 : 1;
  });
  EXPECT_EQ(warnings, 0);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(ReadAll(path).size(), 1u);
}

TEST(SqliteAnalyticsTest, NewerLayoutIsLeftAloneWithOneWarning) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  MakeDatabase(path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // user_version is a number that SQLite keeps in the file for the application; 2 plays the part
  // of a later layout here.
  sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  Log log = QuietLog();
  EXPECT_EQ(PlayOneRace(path, log), 1);
  EXPECT_EQ(ReadAll(path).size(), 1u);
}

}  // namespace
}  // namespace engine
