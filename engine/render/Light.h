#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The sun: a directional light shining along its object's +z.
class Light : public Component {
 public:
  // Colour r, g, b in 0..1.
  vec3 color{1.0f, 0.96f, 0.9f};
  // Multiplier of the colour.
  float intensity = 1.0f;
};

}  // namespace engine
