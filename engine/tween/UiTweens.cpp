/*
 * Animates UI widgets by giving the TweenSystem of the widget's scene a getter, a setter, an end
 * value and a duration. The lambdas hold plain pointers to the widget, so each tween is also given
 * a target: the slider or graphic itself, or the Transform for RectTransform tweens. TweenTimeline
 * checks that target before it writes a value.
 */
#include "engine/tween/UiTweens.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

TweenSystem& TweensOf(Component& component) {
  return component.GetScene().GetSystem<TweenSystem>();
}

// The setter reads the whole position again on each write and replaces one component, so an X and
// a Y tween can run on one element together. With axis 0, a position of (10, 40) and v = 25 it
// writes (25, 40).
Tween AnchorAxis(RectTransform& rect, int axis, float endValue, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect)
      .To<float>([r, axis] { return r->GetAnchoredPosition()[axis]; },
                 [r, axis](float v) {
                   vec2 p = r->GetAnchoredPosition();
                   p[axis] = v;
                   r->SetAnchoredPosition(p);
                 },
                 endValue, duration)
      .SetTarget(rect.GetTransform());
}

}  // namespace

Tween DOValue(Slider& slider, float endValue, float duration) {
  Slider* s = &slider;
  return TweensOf(slider)
      .To<float>([s] { return s->GetValue(); }, [s](float v) { s->SetValue(v); }, endValue, duration)
      .SetTarget(slider);
}

Tween DOColor(Graphic& graphic, vec4 endValue, float duration) {
  Graphic* g = &graphic;
  return TweensOf(graphic)
      .To<vec4>([g] { return g->GetColor(); }, [g](vec4 c) { g->SetColor(c); }, endValue, duration)
      .SetTarget(graphic);
}

// Writes only the alpha and leaves r, g and b alone. DOColor writes all four components, so
// running both on one graphic makes them overwrite each other's alpha.
Tween DOFade(Graphic& graphic, float endValue, float duration) {
  Graphic* g = &graphic;
  return TweensOf(graphic)
      .To<float>([g] { return g->GetAlpha(); }, [g](float a) { g->SetAlpha(a); }, endValue, duration)
      .SetTarget(graphic);
}

Tween DOAnchorPos(RectTransform& rect, vec2 endValue, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect)
      .To<vec2>([r] { return r->GetAnchoredPosition(); }, [r](vec2 p) { r->SetAnchoredPosition(p); }, endValue,
                duration)
      .SetTarget(rect.GetTransform());
}

Tween DOAnchorPosX(RectTransform& rect, float endValue, float duration) {
  return AnchorAxis(rect, 0, endValue, duration);
}

Tween DOAnchorPosY(RectTransform& rect, float endValue, float duration) {
  return AnchorAxis(rect, 1, endValue, duration);
}

Tween DOScale(RectTransform& rect, vec3 endValue, float duration) {
  RectTransform* r = &rect;
  return TweensOf(rect)
      .To<vec3>([r] { return r->GetLocalScale(); }, [r](vec3 s) { r->SetLocalScale(s); }, endValue, duration)
      .SetTarget(rect.GetTransform());
}

}  // namespace engine
