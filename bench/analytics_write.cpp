#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics/SqliteAnalytics.h"
#include "engine/core/Log.h"

namespace {

// A database in a fresh temporary folder, removed afterwards.
struct TempDatabase {
  TempDatabase() {
    std::string pattern = (std::filesystem::temp_directory_path() / "penguin-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~TempDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
};

// Times each of `state`'s writes on its own; the counters give the median, the
// 99th percentile and the longest in microseconds.
// `between` runs after each timed write, outside the timing.
template <class WriteOne, class Between>
void TimeEachWrite(benchmark::State& state, WriteOne writeOne, Between between) {
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    writeOne();
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    between();
  }
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
}

// What a frame pays for one progression event: the event is queued for the writer thread.
void BM_AnalyticsEventWrite(benchmark::State& state) {
  TempDatabase temp;
  engine::Log log;
  log.SetEcho(false);
  engine::SqliteAnalytics analytics(temp.folder / "analytics.db", &log);
  const engine::ProgressionDetails details{41.5, 1};
  int written = 0;
  TimeEachWrite(
      state, [&] { analytics.Write(engine::ProgressionStatus::Complete, "Level_12", details); },
      [&] {
        // Let the writer keep up, as it does at a few events per race.
        if (++written % 512 == 0) analytics.Flush();
      });
  analytics.Flush();
  if (!analytics.IsWriting()) state.SkipWithError("the database stopped taking events");
}
BENCHMARK(BM_AnalyticsEventWrite);

// One event committed to the database (a transaction in WAL mode), as the writer thread pays it.
void BM_AnalyticsEventCommit(benchmark::State& state) {
  TempDatabase temp;
  engine::Log log;
  log.SetEcho(false);
  engine::SqliteAnalytics analytics(temp.folder / "analytics.db", &log);
  const engine::ProgressionDetails details{41.5, 1};
  TimeEachWrite(
      state,
      [&] {
        analytics.Write(engine::ProgressionStatus::Complete, "Level_12", details);
        analytics.Flush();
      },
      [] {});
  if (!analytics.IsWriting()) state.SkipWithError("the database stopped taking events");
}
BENCHMARK(BM_AnalyticsEventCommit);
// A long session's worth (about 300 races) into a fresh database, five times over.
BENCHMARK(BM_AnalyticsEventCommit)->Name("BM_AnalyticsEventCommit/session")->Iterations(1000)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
