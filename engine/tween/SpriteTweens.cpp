/*
 * Tweens a sprite's whole colour or just its alpha through the TweenSystem of the sprite's scene.
 */
#include "engine/tween/SpriteTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween DOColor(SpriteRenderer& sprite, vec4 endValue, float duration) {
  SpriteRenderer* s = &sprite;
  return sprite.GetScene()
      .GetSystem<TweenSystem>()
      .To<vec4>([s] { return s->GetColor(); }, [s](vec4 c) { s->SetColor(c); }, endValue, duration)
      .SetTarget(sprite);
}

Tween DOFade(SpriteRenderer& sprite, float endValue, float duration) {
  // Alpha is tweened as a single float, so a tint set elsewhere during the fade is not overwritten
  // with an older one.
  SpriteRenderer* s = &sprite;
  return sprite.GetScene()
      .GetSystem<TweenSystem>()
      .To<float>([s] { return s->GetAlpha(); }, [s](float a) { s->SetAlpha(a); }, endValue, duration)
      .SetTarget(sprite);
}

}  // namespace engine
