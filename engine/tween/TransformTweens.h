#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform's pose, made on its scene's TweenSystem and tied to the
// transform: found by KillTweensOf(transform), killed when its scene object is destroyed.
// Durations in seconds; positions in world or parent-local units.

// World position to `endValue`.
Tween DOMove(Transform& transform, vec3 endValue, float duration);
// One world coordinate; the other two keep whatever they are while it runs.
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOMoveZ(Transform& transform, float endValue, float duration);
// Local position to `endValue`.
Tween DOLocalMove(Transform& transform, vec3 endValue, float duration);
// One local coordinate.
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration);
// World rotation to Euler angles in degrees.
Tween DORotate(Transform& transform, vec3 endEulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
// Local rotation to Euler angles in degrees.
Tween DOLocalRotate(Transform& transform, vec3 endEulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
// World rotation to a quaternion, the short way.
Tween DORotateQuaternion(Transform& transform, quat endValue, float duration);
// Local rotation to a quaternion, the short way.
Tween DOLocalRotateQuaternion(Transform& transform, quat endValue, float duration);
// Local scale to `endValue`.
Tween DOScale(Transform& transform, vec3 endValue, float duration);
// Local scale to `endValue` on all three axes.
Tween DOScale(Transform& transform, float endValue, float duration);

}  // namespace engine
