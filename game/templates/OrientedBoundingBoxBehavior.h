#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/templates/IOBBProvider.h"
#include "game/templates/OrientedBoundingBox.h"

// Defines an oriented bounding box from its scene object (world rotation, world
// position, local scale) or from fixed values, per part. The box is computed once,
// at creation; it does not follow the object afterwards.
class OrientedBoundingBoxBehavior : public engine::Component, public IOBBProvider {
 public:
  // Take the orientation from the object's world rotation, else from the Euler angles.
  void SetOrientationFromGO(bool fromGO) { _orientationFromGO = fromGO; }
  // The orientation as Euler angles, degrees, when not taken from the object.
  void SetEulerOrientation(engine::vec3 degrees) { _eulerOrientation = degrees; }
  // Take the centre from the object's world position, else the fixed centre.
  void SetCenterFromGO(bool fromGO) { _centerFromGO = fromGO; }
  // The centre, world units, when not taken from the object.
  void SetCenter(engine::vec3 center) { _center = center; }
  // Take the size from the object's local scale, else the fixed size.
  void SetSizeFromGO(bool fromGO) { _sizeFromGO = fromGO; }
  // The full edge lengths, world units, when not taken from the object.
  void SetSize(engine::vec3 size) { _size = size; }
  // Editor display only.
  void SetDrawGizmos(bool drawGizmos) { _drawGizmos = drawGizmos; }
  bool GetDrawGizmos() const { return _drawGizmos; }

  // The box computed at creation.
  OrientedBoundingBox GetOBB() const override { return _orientedBoundingBox; }

  // Computes the box.
  void Awake() override;

 private:
  bool _orientationFromGO = false;
  engine::vec3 _eulerOrientation{0.0f};
  bool _centerFromGO = false;
  engine::vec3 _center{0.0f};
  bool _sizeFromGO = false;
  engine::vec3 _size{0.0f};
  bool _drawGizmos = false;
  OrientedBoundingBox _orientedBoundingBox;
};
