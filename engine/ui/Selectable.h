#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

// Base of the widgets the pointer works (Button, Toggle, Slider): the
// hovered / pressed state kept by the UI system's hit testing, whether it reacts
// at all, and the tint its target graphic is drawn with in each state. The UI
// system delivers the pointer to the first Selectable at or above the topmost
// graphic under the pointer; drawing is left to the UI renderer.
class Selectable : public Component {
 public:
  // Tints multiplied into the target graphic's colour, per state.
  struct ColorBlock {
    vec4 normal{1.0f};
    vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  // The graphic tinted by the state (set in the scene; may be empty).
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // A non-interactable widget still blocks the pointer but ignores it.
  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // The pointer is over it (a finger: touching it).
  bool IsHovered() const { return _hovered; }
  // The pointer went down on it and has not been released.
  bool IsPressed() const { return _pressed; }
  // Active, enabled and interactable.
  bool CanReact() const;
  // Tint for the current state.
  vec4 CurrentTint() const;

  // Pointer callbacks from the UI system (screen positions in pixels).
  virtual void OnPointerEnter();
  virtual void OnPointerExit();
  virtual void OnPointerDown(vec2 screenPosition);
  virtual void OnDrag(vec2 screenPosition);
  virtual void OnPointerUp(vec2 screenPosition);
  // Released over the same widget it went down on.
  virtual void OnPointerClick(vec2 screenPosition);

  void OnDisable() override;

 private:
  bool _interactable = true;
  bool _hovered = false;
  bool _pressed = false;
};

}  // namespace engine
