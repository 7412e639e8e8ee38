#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

// Clicks for the whole overlay: before the first frame it listens to every button
// and switch in the scene (shown or hidden, such as the popups' buttons) and plays
// the click cue whenever one is pressed. The widgets' own handlers are untouched.
class ButtonClickSounds : public engine::Component {
 public:
  // Widgets it listens to; for tests.
  int ListenedCount() const { return static_cast<int>(_buttons.size() + _toggles.size()); }

  void Start() override;
  void OnDestroy() override;

 private:
  void Click();

  std::vector<std::pair<engine::Ref<engine::Button>, engine::SubscriptionId>> _buttons;
  std::vector<std::pair<engine::Ref<engine::Toggle>, engine::SubscriptionId>> _toggles;
};
