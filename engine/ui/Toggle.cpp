/*
 * Keeps an on/off value and mirrors it onto an optional graphic, which is updated before listeners
 * hear of a change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
  if (isOn == _isOn) return;
  SetIsOnWithoutNotify(isOn);
  onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
  _isOn = isOn;
  UpdateGraphic();
}

void Toggle::OnPointerClick(vec2) {
  if (CanReact()) SetIsOn(!_isOn);
}

// Applies the initial value, which may not have passed through a setter.
void Toggle::Start() {
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

}  // namespace engine
