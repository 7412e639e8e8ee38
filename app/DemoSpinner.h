#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

// Demo motion: turns its object about y and slides it along a loop down the slope.
class DemoSpinner : public engine::Component {
 public:
  // Degrees per second about y.
  float degreesPerSecond = 45.0f;
  // Half the length of the slide along the slope, world units (0: no slide).
  float slideLength = 0.0f;
  // Start of the slide and its direction (unit).
  engine::vec3 origin{0.0f};
  engine::vec3 direction{0.0f, 0.0f, 1.0f};

  void Update() override;
};
