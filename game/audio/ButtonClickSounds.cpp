/*
 * Hooks one click handler to the buttons and toggles found at start, and keeps each widget with
 * its subscription id so that destruction can undo it.
 */
#include "game/audio/ButtonClickSounds.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"

void ButtonClickSounds::Start() {
  // This is a one-time search: widgets added later stay silent.
  for (engine::Button* button : GetScene().FindAll<engine::Button>(true))
    _buttons.emplace_back(button, button->onClick.Subscribe([this] { Click(); }));
  for (engine::Toggle* toggle : GetScene().FindAll<engine::Toggle>(true))
    _toggles.emplace_back(toggle, toggle->onValueChanged.Subscribe([this](bool) { Click(); }));
}

void ButtonClickSounds::OnDestroy() {
  // The check skips references whose widget is gone.
  for (auto& [button, id] : _buttons)
    if (button) button->onClick.Unsubscribe(id);
  for (auto& [toggle, id] : _toggles)
    if (toggle) toggle->onValueChanged.Unsubscribe(id);
  _buttons.clear();
  _toggles.clear();
}

void ButtonClickSounds::Click() {
  if (SoundManager* sound = SoundManager::Instance(GetScene())) sound->Play(SoundCue::Click);
}
