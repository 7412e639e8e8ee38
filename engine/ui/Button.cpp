/*
 * Raises onClick for pointer clicks and Press calls while CanReact allows it.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (CanReact()) onClick.Raise();
}

void Button::OnPointerClick(vec2) {
  Press();
}

}  // namespace engine
