#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"
#include "game/templates/JoystickControlBase.h"

// Reads an on-screen joystick widget while the pointer is held: the deflection is
// the widget's direction scaled to the stick radius, with a backward pull giving no
// forward part, turned into the world by this object's own yaw.
class ThirdPersonControl : public JoystickControlBase {
 public:
  // The on-screen joystick widget.
  void SetJoystick(engine::Ref<engine::Joystick> joystick) { _joystick = joystick; }

  // The widget's y is 0 or more.
  bool JoystickUpwards() const;
  // (widget x, widget y, 0) while the input source is enabled, else zero.
  engine::vec3 UIJoystickDirection() const;

 protected:
  void Deflect(engine::vec3 position) override;

 private:
  engine::vec2 WidgetDirection() const { return _joystick ? _joystick->GetDirection() : engine::vec2(0.0f); }

  engine::Ref<engine::Joystick> _joystick;
};
