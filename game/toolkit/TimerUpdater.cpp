#include "game/toolkit/TimerUpdater.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/toolkit/TalvoTimer.h"

namespace TalvoGames {

namespace {

using TimerList = std::vector<std::shared_ptr<TalvoTimer>>;

TimerList::const_iterator FindTimer(const TimerList& list, const TalvoTimer* timer) {
  return std::find_if(list.begin(), list.end(), [timer](const auto& t) { return t.get() == timer; });
}

}  // namespace

TimerUpdater::TimerUpdater() {
  _timers.reserve(5);
  _removeTimerRequests.reserve(5);
}

void TimerUpdater::RegisterTimer(const std::shared_ptr<TalvoTimer>& timer) {
  if (!timer) return;
  if (FindTimer(_timers, timer.get()) == _timers.end()) _timers.push_back(timer);
  auto request = FindTimer(_removeTimerRequests, timer.get());
  if (request != _removeTimerRequests.end()) _removeTimerRequests.erase(request);
}

void TimerUpdater::UnregisterTimer(const std::shared_ptr<TalvoTimer>& timer) {
  if (!timer) return;
  if (FindTimer(_removeTimerRequests, timer.get()) == _removeTimerRequests.end()) _removeTimerRequests.push_back(timer);
}

bool TimerUpdater::Contains(const TalvoTimer& timer) const {
  return FindTimer(_timers, &timer) != _timers.end();
}

bool TimerUpdater::IsRemovalRequested(const TalvoTimer& timer) const {
  return FindTimer(_removeTimerRequests, &timer) != _removeTimerRequests.end();
}

void TimerUpdater::Update() {
  if (!_removeTimerRequests.empty()) {
    // Take the requests first: dropping the last reference to a timer frees it,
    // and nothing it owns may reach back into a list being edited.
    TimerList requests;
    requests.swap(_removeTimerRequests);
    for (const auto& request : requests) {
      auto it = FindTimer(_timers, request.get());
      if (it == _timers.end()) continue;
      std::shared_ptr<TalvoTimer> removed = std::move(_timers[it - _timers.begin()]);
      _timers.erase(it);
      removed.reset();
    }
    requests.clear();
    // Keep the reserved storage of the request list.
    if (_removeTimerRequests.empty()) _removeTimerRequests.swap(requests);
  }

  const engine::Time& time = GetScene().GetTime();
  const std::size_t count = _timers.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The list only grows during the pass, so the timer stays alive and at index i;
    // take the pointer anew each time because a registration may move the storage.
    TalvoTimer* timer = _timers[i].get();
    timer->Update(timer->IsTimeScaleIndependent() ? time.unscaledDeltaTime : time.deltaTime);
  }
}

}  // namespace TalvoGames
