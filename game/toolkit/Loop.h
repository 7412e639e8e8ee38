#pragma once

#include <functional>

namespace TalvoGames {

// Bounded loops.
class Loop {
 public:
  Loop() = delete;

  // Runs body, then asks condition; repeats while condition answers true, at most
  // attemptCount runs in all. The body runs at least once (also for attemptCount
  // of 1 or less) and condition is asked after every run, the last one included.
  // A missing condition counts as false; a missing body as doing nothing.
  static void DoWhile(const std::function<bool()>& condition, const std::function<void()>& body, int attemptCount = 10);
};

}  // namespace TalvoGames
