/*
 * Repeats a callback until its condition answers false or the cap on runs is reached.
 */
#include "game/toolkit/Loop.h"

namespace TalvoGames {

void Loop::DoWhile(const std::function<bool()>& condition, const std::function<void()>& body, int attemptCount) {
  int runs = 0;
  while (true) {
    if (body) body();
    ++runs;
    const bool again = condition ? condition() : false;
    if (runs >= attemptCount || !again) return;
  }
}

}  // namespace TalvoGames
