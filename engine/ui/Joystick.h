#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// An on-screen stick: while the pointer that went down on it is held, it reports
// the pointer's offset from the centre of its rectangle as a direction whose
// length is at most 1 (1 at the rectangle's inscribed circle); zero otherwise.
class Joystick : public Selectable {
 public:
  // The knob, moved to follow the direction (set in the scene; may be empty).
  Ref<RectTransform> handle;

  // x and y in -1..1, length at most 1.
  vec2 GetDirection() const { return _direction; }
  float Horizontal() const { return _direction.x; }
  float Vertical() const { return _direction.y; }

  void OnPointerDown(vec2 screenPosition) override;
  void OnDrag(vec2 screenPosition) override;
  void OnPointerUp(vec2 screenPosition) override;
  void OnDisable() override;

 private:
  void Follow(vec2 screenPosition);
  void SetDirection(vec2 direction);

  vec2 _direction{0.0f};
};

}  // namespace engine
