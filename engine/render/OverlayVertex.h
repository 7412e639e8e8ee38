#pragma once

#include "engine/math/Math.h"

namespace engine {

// One corner of an overlay triangle.
struct OverlayVertex {
  // Screen position in pixels from the bottom-left corner of the screen.
  vec2 position{0.0f};
  // Texture coordinate; (0, 0) is the bottom-left of the texture.
  vec2 uv{0.0f};
  // Colour (r, g, b, a in 0..1), multiplied with the texel.
  vec4 color{1.0f};
};

}  // namespace engine
