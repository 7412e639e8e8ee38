/*
 * Paints one colour onto up to three images, skipping any reference that is empty.
 */
#include "game/hud/ProgressColorChanger.h"

void ProgressColorChanger::SetColor(engine::vec4 color) {
  for (const engine::Ref<engine::Image>& image :
       {_progressFillImage, _progressPositionIndicator, _progressPositionSecondaryIndicator})
    if (engine::Image* target = image.Get()) target->SetColor(color);
}
