#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

// Stands in for the game manager: its three level events, raised by the test.
class FakeGameManager : public engine::Component {
 public:
  engine::Event<int> LevelStartEvent;
  engine::Event<int> LevelFailEvent;
  engine::Event<int> LevelCompletedEvent;
};
