#pragma once

#include <memory>
#include <vector>

#include "game/foundation/Singleton.h"

namespace TalvoGames {

class TalvoTimer;

// The scene-unique pump of timers: advances every registered timer once per frame
// with the frame time, scaled or unscaled per timer. Removals are deferred to the
// start of the next pass and each pass advances only the timers registered when it
// began, so timer callbacks may start, pause, restart or create timers freely.
class TimerUpdater : public Singleton<TimerUpdater> {
 public:
  TimerUpdater();

  // Adds the timer unless it is registered already, and withdraws a pending removal of it.
  void RegisterTimer(const std::shared_ptr<TalvoTimer>& timer);
  // Asks for the timer to be dropped at the start of the next pass.
  void UnregisterTimer(const std::shared_ptr<TalvoTimer>& timer);

  // The pass: applies the removal requests, then advances the timers.
  void Update() override;

  // Number of timers in the list, those waiting for removal included.
  int TimerCount() const { return static_cast<int>(_timers.size()); }
  // Whether the timer is in the list (a pending removal does not take it out yet).
  bool Contains(const TalvoTimer& timer) const;
  // Whether a removal of the timer is pending.
  bool IsRemovalRequested(const TalvoTimer& timer) const;

 private:
  std::vector<std::shared_ptr<TalvoTimer>> _timers;
  std::vector<std::shared_ptr<TalvoTimer>> _removeTimerRequests;
};

}  // namespace TalvoGames
