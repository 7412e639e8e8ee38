/*
 * Passes three level events of a bound source on to listeners of its own events. Bind may come
 * before or after Start: whichever runs second makes the subscription. Unsubscribe undoes it on a
 * rebind and on destruction.
 */
#include "game/services/AnalyticsManager.h"

namespace TalvoGames {

void AnalyticsManager::Bind(engine::Component& source, engine::Event<int>& levelStart,
                            engine::Event<int>& levelCompleted, engine::Event<int>& levelFail) {
  // Must run before the pointers change, since the stored ids belong to the old source's events.
  Unsubscribe();
  _source = source;
  _sourceStart = &levelStart;
  _sourceCompleted = &levelCompleted;
  _sourceFail = &levelFail;
  if (_hasStarted) Subscribe();
}

void AnalyticsManager::Start() {
  _hasStarted = true;
  Subscribe();
}

void AnalyticsManager::OnDestroy() {
  Unsubscribe();
}

void AnalyticsManager::Subscribe() {
  // A repeated call would overwrite the three ids and leave the earlier handlers impossible to
  // remove.
  if (_subscribed || !_source) return;
  _startId = _sourceStart->Subscribe([this](int level) { OnLevelStart(level); });
  _completedId = _sourceCompleted->Subscribe([this](int level) { OnLevelCompleted(level); });
  _failId = _sourceFail->Subscribe([this](int level) { OnLevelFail(level); });
  _subscribed = true;
}

void AnalyticsManager::Unsubscribe() {
  // The source's events live as long as the source; once it is gone there is nothing to leave.
  if (_subscribed && _source) {
    _sourceStart->Unsubscribe(_startId);
    _sourceCompleted->Unsubscribe(_completedId);
    _sourceFail->Unsubscribe(_failId);
  }
  _subscribed = false;
}

void AnalyticsManager::OnLevelStart(int level) {
  LevelStartEvent.Raise(level);
}
void AnalyticsManager::OnLevelCompleted(int level) {
  LevelCompletedEvent.Raise(level);
}
void AnalyticsManager::OnLevelFail(int level) {
  LevelFailedEvent.Raise(level);
}

}  // namespace TalvoGames
