#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace TalvoGames {

// Relays the game manager's level events as three events of its own, so that any
// number of analytics handlers listen without knowing the game manager. Before its
// first frame it subscribes to the source's start, completed and fail events, in
// that order, and it leaves them again when destroyed.
class AnalyticsManager : public engine::Component {
 public:
  // Relayed level start, failure and completion, each with the zero-based level index.
  engine::Event<int> LevelStartEvent;
  engine::Event<int> LevelFailedEvent;
  engine::Event<int> LevelCompletedEvent;

  // The events to relay, owned by `source`: the scene's game manager (its
  // LevelStartEvent, LevelCompletedEvent and LevelFailEvent), wired by whoever builds
  // the scene, or a stand-in in tests. Subscribes at once when called after the first
  // frame; a second call replaces the first source.
  void Bind(engine::Component& source, engine::Event<int>& levelStart, engine::Event<int>& levelCompleted,
            engine::Event<int>& levelFail);

  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnLevelStart(int level);
  void OnLevelCompleted(int level);
  void OnLevelFail(int level);

  engine::Ref<engine::Component> _source;
  engine::Event<int>* _sourceStart = nullptr;
  engine::Event<int>* _sourceCompleted = nullptr;
  engine::Event<int>* _sourceFail = nullptr;
  bool _hasStarted = false;
  bool _subscribed = false;
  engine::SubscriptionId _startId = 0;
  engine::SubscriptionId _completedId = 0;
  engine::SubscriptionId _failId = 0;
};

}  // namespace TalvoGames
