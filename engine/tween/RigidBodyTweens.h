#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class RigidBody;

// Tweens of a rigid body's pose, made on the body's scene's TweenSystem and tied to the
// body (target: the RigidBody component). Each step puts the body there at once
// (RigidBody::SetPosition / SetRotation, velocity kept). Durations in seconds.

// World rotation to Euler angles in degrees.
Tween DORotate(RigidBody& body, vec3 endEulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
// World position.
Tween DOMove(RigidBody& body, vec3 endValue, float duration);

}  // namespace engine
