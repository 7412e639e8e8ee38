#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

// Gives one bar its racer's colour: the fill and the two position indicators.
class ProgressColorChanger : public engine::Component {
 public:
  // The three images that take the colour (set in the scene; any may be empty).
  void SetImages(engine::Ref<engine::Image> fill, engine::Ref<engine::Image> indicator,
                 engine::Ref<engine::Image> secondaryIndicator) {
    _progressFillImage = fill;
    _progressPositionIndicator = indicator;
    _progressPositionSecondaryIndicator = secondaryIndicator;
  }

  // Colours all three images (r, g, b, a in 0..1).
  void SetColor(engine::vec4 color);

 private:
  engine::Ref<engine::Image> _progressFillImage;
  engine::Ref<engine::Image> _progressPositionIndicator;
  engine::Ref<engine::Image> _progressPositionSecondaryIndicator;
};
