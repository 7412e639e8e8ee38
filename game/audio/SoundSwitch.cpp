/*
 * Ties the toggle to the stored sound switch: Awake shows the stored state before it subscribes,
 * and later flips go through OnSoundBtnClicked to the SoundManager.
 */
#include "game/audio/SoundSwitch.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"

void SoundSwitch::Awake() {
  if (!_toggle) return;
  const bool isOn = GetScene().GetPreferences().GetInt(SoundManager::IsSoundOnKey, 1) == 1;
  _toggle->SetIsOnWithoutNotify(isOn);
  ShowState(isOn);
  _subscription = _toggle->onValueChanged.Subscribe([this](bool on) { OnSoundBtnClicked(on); });
}

// The handler captures this component, so it must not stay subscribed after destruction.
void SoundSwitch::OnDestroy() {
  if (_toggle && _subscription) _toggle->onValueChanged.Unsubscribe(_subscription);
  _subscription = 0;
}

void SoundSwitch::OnSoundBtnClicked(bool isOn) {
  ShowState(isOn);
  // Without a SoundManager in the scene, a flip changes only the looks and nothing is stored.
  if (SoundManager* sound = SoundManager::Instance(GetScene())) sound->OnSoundStateChanged(isOn);
}

void SoundSwitch::ShowState(bool isOn) {
  if (_onLook) _onLook->SetActive(isOn);
  if (_offLook) _offLook->SetActive(!isOn);
}
