/*
 * Awake picks each part of the box separately, from the transform or from the authored value, and
 * GetOBB returns that stored result, so the setters must be called before Awake to count.
 */
#include "game/templates/OrientedBoundingBoxBehavior.h"

#include "engine/scene/Transform.h"

void OrientedBoundingBoxBehavior::Awake() {
  const engine::Transform& transform = GetTransform();
  _orientedBoundingBox.orientation =
      _orientationFromGO ? transform.GetRotation() : engine::Math::Euler(_eulerOrientation);
  _orientedBoundingBox.center = _centerFromGO ? transform.GetPosition() : _center;
  _orientedBoundingBox.size = _sizeFromGO ? transform.GetLocalScale() : _size;
}
