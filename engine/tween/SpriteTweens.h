#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;

// Tweens of a world-space sprite's tint, made on its scene's TweenSystem and tied to
// the renderer (killed when it is destroyed). Durations in seconds.

// The sprite's colour (r, g, b, a in 0..1).
Tween DOColor(SpriteRenderer& sprite, vec4 endValue, float duration);
// The sprite's alpha (0..1); the colour's r, g, b stay as they are.
Tween DOFade(SpriteRenderer& sprite, float endValue, float duration);

}  // namespace engine
