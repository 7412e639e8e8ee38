/*
 * Restarts the effect at a target's position and size, then runs a scale tween and a colour tween
 * side by side; the end of the scale tween switches the object off.
 */
#include "game/templates/SpriteWaveEffect.h"

#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

void SpriteWaveEffect::Show(engine::Renderer* target) {
  if (!target) return;
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  engine::Transform& t = GetTransform();
  // A wave still running would switch the effect off in the middle of this one.
  tweens.KillTweensOf(t);
  // The colour tween belongs to the renderer, not the transform, so it needs its own kill.
  if (_spriteRenderer) tweens.KillTweensOf(*_spriteRenderer);

  GetSceneObject().SetActive(true);
  t.SetPosition(target->GetTransform().GetPosition());
  // The last wave left the scale enlarged, and the growth below multiplies the current scale.
  t.SetLocalScale(engine::vec3(1.0f));
  const engine::vec3 b = target->GetBounds().Size();
  // The sprite's x and y cover the target's x and z: a 2 by 3 footprint gives 2.6 by 3.6.
  if (_sprite) _sprite->GetTransform().SetLocalScale(engine::vec3(b.x + 0.6f, b.z + 0.6f, 1.0f));
  if (_mask) _mask->GetTransform().SetLocalScale(engine::vec3(b.x, b.z, 1.0f));
  if (_spriteRenderer) {
    _spriteRenderer->SetColor(_fromColor);
    engine::DOColor(*_spriteRenderer, _toColor, _duration);
  }
  engine::Ref<engine::SceneObject> self(&GetSceneObject());
  engine::DOScale(t, t.GetLocalScale() * _scaleFactor, _duration).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}
