#pragma once

#include "engine/math/Math.h"

// One colour choice for a level's look: the snowy ground's tint and, optionally, the
// shade of its slopes and the sky it lies under. A colour whose alpha is 0 leaves
// that part as it is.
struct LevelColors {
  // Colour of the snowy ground material (r, g, b, a in 0..1).
  engine::vec4 Ground{1.0f};
  // Tint of the ground's sides turned away from the sun.
  engine::vec4 Shade{0.0f};
  // The sky's horizon, which is also the fog colour the distance melts into.
  engine::vec4 Horizon{0.0f};
  // The sky's colour overhead.
  engine::vec4 Zenith{0.0f};
};
