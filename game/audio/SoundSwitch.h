#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

// The player's sound on/off switch, beside the haptics switch: at creation it
// shows the stored switch (SoundManager::IsSoundOnKey, on when absent) without
// storing anything; every flip stores the new state and mutes or unmutes the game.
class SoundSwitch : public engine::Component {
 public:
  // Wiring of the scene: the toggle, and the looks shown while on and while off (either may be unset).
  void SetToggle(engine::Ref<engine::Toggle> toggle) { _toggle = toggle; }
  void SetLooks(engine::Ref<engine::SceneObject> onLook, engine::Ref<engine::SceneObject> offLook) {
    _onLook = onLook;
    _offLook = offLook;
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSoundBtnClicked(bool isOn);
  void ShowState(bool isOn);

  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::SceneObject> _onLook;
  engine::Ref<engine::SceneObject> _offLook;
  engine::SubscriptionId _subscription = 0;
};
