#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/FloatRange.h"

// A third-person chase rig: the camera sits at an offset from a pivot on the target,
// turned with the target's smoothed heading (yaw only), kept within a height band
// above the target, smoothed per axis, and turned toward the pivot at two rates
// (the heading part faster than the rest). Runs after all per-frame updates.
class ThirdPersonCameraFollower : public engine::Component {
 public:
  // What is chased; from the next frame on when changed later.
  void UpdateTarget(engine::Ref<engine::SceneObject> target) { _target = target; }
  // Camera offset from the pivot, turned with the smoothed heading.
  void SetOffset(engine::vec3 offset) { _offset = offset; }
  // Pivot offset in the target's own axes (x right, y up, z forward).
  void SetShift(engine::vec3 shift) { _shift = shift; }
  // Band of camera height relative to the target's height.
  void SetMinMaxY(FloatRange minMaxY) { _minMaxY = minMaxY; }
  // Height added to the pivot for looking.
  void SetLookAtOffset(float lookAtOffset) { _lookAtOffset = lookAtOffset; }
  // Smoothing times of x and z and of y, seconds.
  void SetSmoothDamp(float xz, float y) {
    _smoothDampXZ = xz;
    _smoothDampY = y;
  }
  // Per-frame interpolation factor of the heading (0..1, not scaled by time).
  void SetRotationalFollow(float rotationalFollow) { _rotationalFollow = rotationalFollow; }
  // Rates of the heading part and of the rest of the camera's turn, per second.
  void SetRotationSpeeds(float xz, float y) {
    _rotationSpeedXZ = xz;
    _rotationSpeedY = y;
  }

  // Back to the creation pose, with the heading taken from the target and the smoothing at rest.
  void Reset();

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::SceneObject> _target;
  engine::vec3 _offset{0.0f};
  engine::vec3 _shift{0.0f};
  FloatRange _minMaxY;
  float _lookAtOffset = 0.0f;
  float _smoothDampXZ = 0.1f;
  float _smoothDampY = 0.2f;
  float _rotationalFollow = 0.5f;
  float _rotationSpeedXZ = 55.0f;
  float _rotationSpeedY = 10.0f;
  engine::quat _newTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::vec3 _velocity{0.0f};
  engine::vec3 _initialPosition{0.0f};
  engine::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
