#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A widget that reports a click: pointer down on it, then up over it again.
class Button : public Selectable {
 public:
  // Raised on every click while interactable.
  Event<> onClick;

  // Clicks it from code (as the pointer would), when it can react.
  void Press();

  void OnPointerClick(vec2 screenPosition) override;
};

}  // namespace engine
