#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch flipped by a click; notifies every change of its value.
class Toggle : public Selectable {
 public:
  // Raised with the new value whenever IsOn changes (not by SetIsOnWithoutNotify).
  Event<bool> onValueChanged;
  // Shown (enabled) while on, hidden while off, when set (the check mark).
  Ref<Graphic> graphic;

  bool IsOn() const { return _isOn; }
  // Changes the value; notifies when it differs from the current one.
  void SetIsOn(bool isOn);
  // Changes the value without notifying.
  void SetIsOnWithoutNotify(bool isOn);

  void OnPointerClick(vec2 screenPosition) override;
  void Start() override;

 private:
  void UpdateGraphic();

  bool _isOn = true;
};

}  // namespace engine
