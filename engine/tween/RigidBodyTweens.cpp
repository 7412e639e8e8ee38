/*
 * Drives a rigid body's position or rotation from the TweenSystem of the body's own scene.
 */
#include "engine/tween/RigidBodyTweens.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween DORotate(RigidBody& body, vec3 endEulerDegrees, float duration, RotateMode mode) {
  // The callbacks hold a bare pointer, which does not keep the body alive, so the tween must not
  // outlive the body that SetTarget ties it to.
  RigidBody* b = &body;
  return body.GetScene()
      .GetSystem<TweenSystem>()
      .ToRotation([b] { return b->GetRotation(); }, [b](quat q) { b->SetRotation(q); }, endEulerDegrees, duration, mode)
      .SetTarget(body);
}

Tween DOMove(RigidBody& body, vec3 endValue, float duration) {
  RigidBody* b = &body;
  return body.GetScene()
      .GetSystem<TweenSystem>()
      .To<vec3>([b] { return b->GetPosition(); }, [b](vec3 p) { b->SetPosition(p); }, endValue, duration)
      .SetTarget(body);
}

}  // namespace engine
