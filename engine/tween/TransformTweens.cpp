/*
 * Turns a transform's position, rotation and scale into tweens. Each function passes the
 * TweenSystem a getter and a setter bound to the transform, then makes the transform the target.
 * The single-axis moves share MoveAxis, and uniform scaling goes through the vector overload of
 * DOScale.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Goes from the transform to its scene object and on to the scene, so the tween runs in the system
// of the scene that owns the transform.
TweenSystem& TweensOf(Transform& transform) {
  return transform.GetSceneObject().GetScene().GetSystem<TweenSystem>();
}

// A tween of one coordinate (axis 0, 1, 2) of the world or local position.
Tween MoveAxis(Transform& transform, int axis, bool local, float endValue, float duration) {
  // The callbacks keep a bare pointer, valid only while the transform exists; SetTarget below
  // links the tween to it.
  Transform* t = &transform;
  return TweensOf(transform)
      .To<float>([t, axis, local] { return (local ? t->GetLocalPosition() : t->GetPosition())[axis]; },
                 [t, axis, local](float v) {
                   // The whole position is read again at each step and only one coordinate
                   // replaced. If other code moves x from 1 to 4 while y is tweened, the next step
                   // writes x = 4, and tweens on different axes can run together.
                   vec3 p = local ? t->GetLocalPosition() : t->GetPosition();
                   p[axis] = v;
                   local ? t->SetLocalPosition(p) : t->SetPosition(p);
                 },
                 endValue, duration)
      .SetTarget(transform);
}

}  // namespace

Tween DOMove(Transform& transform, vec3 endValue, float duration) {
  Transform* t = &transform;
  return TweensOf(transform)
      .To<vec3>([t] { return t->GetPosition(); }, [t](vec3 v) { t->SetPosition(v); }, endValue, duration)
      .SetTarget(transform);
}

Tween DOMoveX(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 0, false, endValue, duration);
}
Tween DOMoveY(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 1, false, endValue, duration);
}
Tween DOMoveZ(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 2, false, endValue, duration);
}

Tween DOLocalMove(Transform& transform, vec3 endValue, float duration) {
  Transform* t = &transform;
  return TweensOf(transform)
      .To<vec3>([t] { return t->GetLocalPosition(); }, [t](vec3 v) { t->SetLocalPosition(v); }, endValue, duration)
      .SetTarget(transform);
}

Tween DOLocalMoveX(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 0, true, endValue, duration);
}
Tween DOLocalMoveY(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 1, true, endValue, duration);
}
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 2, true, endValue, duration);
}

// The end value stays in Euler degrees and goes to ToRotation with the mode, since a quaternion
// could not tell a turn of 370 degrees from one of 10.
Tween DORotate(Transform& transform, vec3 endEulerDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return TweensOf(transform)
      .ToRotation([t] { return t->GetRotation(); }, [t](quat q) { t->SetRotation(q); }, endEulerDegrees, duration, mode)
      .SetTarget(transform);
}

Tween DOLocalRotate(Transform& transform, vec3 endEulerDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return TweensOf(transform)
      .ToRotation([t] { return t->GetLocalRotation(); }, [t](quat q) { t->SetLocalRotation(q); }, endEulerDegrees,
                  duration, mode)
      .SetTarget(transform);
}

// Uses a plain quaternion tween, so there is no RotateMode to choose and no Euler conversion of
// the end value here.
Tween DORotateQuaternion(Transform& transform, quat endValue, float duration) {
  Transform* t = &transform;
  return TweensOf(transform)
      .To<quat>([t] { return t->GetRotation(); }, [t](quat q) { t->SetRotation(q); }, endValue, duration)
      .SetTarget(transform);
}

Tween DOLocalRotateQuaternion(Transform& transform, quat endValue, float duration) {
  Transform* t = &transform;
  return TweensOf(transform)
      .To<quat>([t] { return t->GetLocalRotation(); }, [t](quat q) { t->SetLocalRotation(q); }, endValue, duration)
      .SetTarget(transform);
}

Tween DOScale(Transform& transform, vec3 endValue, float duration) {
  Transform* t = &transform;
  return TweensOf(transform)
      .To<vec3>([t] { return t->GetLocalScale(); }, [t](vec3 v) { t->SetLocalScale(v); }, endValue, duration)
      .SetTarget(transform);
}

Tween DOScale(Transform& transform, float endValue, float duration) {
  // Spreads the value over the three axes: 2 becomes (2, 2, 2), whatever proportions the scale has
  // at the start.
  return DOScale(transform, vec3(endValue), duration);
}

}  // namespace engine
