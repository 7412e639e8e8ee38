/*
 * Adds a small rotation to the local rotation every frame, in proportion to scaled frame time.
 */
#include "game/templates/Rotator.h"

#include "engine/scene/Scene.h"

void Rotator::Update() {
  const float degrees = -(_rotationAnglePerSecond * speedFactor * GetScene().GetTime().deltaTime);
  // A zero axis cannot be normalized, so it leaves the object still.
  if (degrees == 0.0f || glm::dot(_axis, _axis) == 0.0f) return;
  engine::Transform& t = GetTransform();
  t.SetLocalRotation(t.GetLocalRotation() * engine::Math::AngleAxis(degrees, glm::normalize(_axis)));
}
