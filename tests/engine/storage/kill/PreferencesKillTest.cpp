// Kill test of the preferences store: writer processes that save one key over and
// over are killed with SIGKILL at random moments; after every kill the file must
// parse and hold either the value it held before the round (old) or one written
// in the round (new). Prints the counts of corrupt and lost files.
//
// Usage: preferences_kill_test [--writers N] [--rounds R] [--max-delay-us U] [--seed S] [--dir DIR]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "Value";
// A value written in round r by writer w is r * kRound + w * kWriter + n (it fits an int
// for up to 2000 rounds).
constexpr long long kRound = 1000000;
constexpr long long kWriter = 100000;

struct Options {
  int writers = 1;
  int rounds = 100;
  int maxDelayMicroseconds = 20000;
  unsigned seed = 1;
  fs::path dir;
};

[[noreturn]] void Write(const fs::path& path, int round, int writer) {
  engine::Log log;
  log.SetEcho(false);
  engine::Preferences preferences(path, &log);
  for (long long n = 1;; ++n) preferences.SetInt(kKey, static_cast<int>(round * kRound + writer * kWriter + n));
}

// The file's value, or false when the file is missing, does not parse or lacks the key.
bool ReadValue(const fs::path& path, long long& value) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  const auto it = doc.find(kKey);
  if (it == doc.end() || !it->is_number_integer()) return false;
  value = it->get<long long>();
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--writers") {
      options.writers = std::atoi(value);
    } else if (name == "--rounds") {
      options.rounds = std::atoi(value);
    } else if (name == "--max-delay-us") {
      options.maxDelayMicroseconds = std::atoi(value);
    } else if (name == "--seed") {
      options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (name == "--dir") {
      options.dir = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.writers >= 1 && options.writers <= 9 && options.rounds >= 1 &&
         options.rounds <= 2000 && options.maxDelayMicroseconds >= 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--writers 1..9] [--rounds R] [--max-delay-us U] [--seed S] [--dir DIR]\n",
                 argv[0]);
    return 2;
  }
  std::string made;
  if (options.dir.empty()) {
    made = (fs::temp_directory_path() / "preferences-kill-XXXXXX").string();
    if (!::mkdtemp(made.data())) {
      std::perror("mkdtemp");
      return 2;
    }
    options.dir = made;
  }
  const fs::path path = options.dir / "preferences.json";
  std::mt19937 random(options.seed);
  std::uniform_int_distribution<int> delay(0, options.maxDelayMicroseconds);

  int corrupt = 0;
  int lost = 0;
  long long old = 0;
  bool hasOld = false;
  for (int round = 1; round <= options.rounds; ++round) {
    std::vector<pid_t> writers;
    for (int w = 0; w < options.writers; ++w) {
      const pid_t pid = ::fork();
      if (pid == 0) Write(path, round, w);
      if (pid > 0) writers.push_back(pid);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    for (pid_t pid : writers) ::kill(pid, SIGKILL);
    for (pid_t pid : writers) ::waitpid(pid, nullptr, 0);

    long long value = 0;
    if (!ReadValue(path, value)) {
      // Before the first value is written a missing file is the old state.
      if (hasOld || fs::exists(path)) ++corrupt;
      continue;
    }
    const bool isOld = hasOld && value == old;
    const bool isNew = value / kRound == round && value % kWriter > 0;
    if (!isOld && !isNew) ++lost;
    old = value;
    hasOld = true;
  }
  int backups = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(options.dir, ec))
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) ++backups;
  std::printf("%d writer%s, %d kills: %d corrupt, %d lost, %d moved aside as corrupt\n", options.writers,
              options.writers == 1 ? "" : "s", options.rounds, corrupt, lost, backups);
  if (!made.empty()) fs::remove_all(made, ec);
  return corrupt == 0 && lost == 0 && backups == 0 ? 0 : 1;
}
