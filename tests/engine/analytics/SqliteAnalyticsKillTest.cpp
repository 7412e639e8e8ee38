#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/analytics/SqliteAnalytics.h"
#include "engine/core/Log.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

// A child process writes events as fast as it can and tells the parent through a
// pipe after each one has been committed; the parent kills it at a random moment.
// Every event the child reported must survive, the database must pass SQLite's
// integrity check, and the next run must open and write as usual.
TEST(SqliteAnalyticsKillTest, KilledWhileWritingKeepsEveryWrittenEventAndOpensAgain) {
  TempDirectory dir;
  const auto path = dir / "analytics.db";
  std::mt19937 random(15);
  std::uniform_int_distribution<int> delayMicroseconds(0, 12000);
  constexpr int Rounds = 40;
  for (int round = 0; round < Rounds; ++round) {
    const std::string levelId = "Level_" + std::to_string(round);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      Log log;
      log.SetEcho(false);
      SqliteAnalytics analytics(path, &log);
      for (std::int32_t i = 0;; ++i) {
        analytics.Write(ProgressionStatus::Start, levelId, {static_cast<double>(i), std::nullopt});
        analytics.Flush();
        if (!analytics.IsWriting()) _exit(3);
        if (write(pipeEnds[1], &i, sizeof(i)) != sizeof(i)) _exit(4);
      }
    }
    close(pipeEnds[1]);
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
    std::int32_t reported = 0, last = 0;
    while (read(pipeEnds[0], &last, sizeof(last)) == sizeof(last)) ++reported;
    close(pipeEnds[0]);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") << "round " << round;
    sqlite3_finalize(check);
    sqlite3_close_v2(db);

    std::vector<AnalyticsEvent> events;
    std::string error;
    ASSERT_TRUE(SqliteAnalytics::ReadEvents(path, events, error)) << error;
    std::int32_t kept = 0;
    for (const AnalyticsEvent& event : events) {
      if (event.levelId != levelId) continue;
      EXPECT_EQ(event.details.raceSeconds, kept) << "round " << round;
      ++kept;
    }
    // The event being written when the kill came may or may not have made it.
    EXPECT_GE(kept, reported) << "round " << round;
    EXPECT_LE(kept, reported + 1) << "round " << round;
  }
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  SqliteAnalytics next(path, &log);
  EXPECT_TRUE(next.IsWriting());
  EXPECT_TRUE(log.Captured().empty());
}

}  // namespace
}  // namespace engine
