#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class RectTransform;
class Slider;

// Tweens of UI widgets, made on the widget's scene's TweenSystem and tied to the widget
// (killed when it is destroyed). Durations in seconds.

// A slider's value (clamped to its range; notifies onValueChanged); target: the slider.
Tween DOValue(Slider& slider, float endValue, float duration);
// An image's or label's colour (r, g, b, a in 0..1); target: the graphic.
Tween DOColor(Graphic& graphic, vec4 endValue, float duration);
// An image's or label's alpha (0..1); target: the graphic.
Tween DOFade(Graphic& graphic, float endValue, float duration);
// Anchored position in canvas units; target: the element's Transform, as for every
// RectTransform tween, so KillTweensOf(rect.GetTransform()) stops them all.
Tween DOAnchorPos(RectTransform& rect, vec2 endValue, float duration);
// One anchored coordinate.
Tween DOAnchorPosX(RectTransform& rect, float endValue, float duration);
Tween DOAnchorPosY(RectTransform& rect, float endValue, float duration);
// The element's local scale; target: its Transform.
Tween DOScale(RectTransform& rect, vec3 endValue, float duration);

}  // namespace engine
