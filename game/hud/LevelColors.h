#pragma once

#include "engine/math/Math.h"

// One colour choice for a level's look.
struct LevelColors {
  // Colour of the snowy ground material (r, g, b, a in 0..1).
  engine::vec4 Ground{1.0f};
};
