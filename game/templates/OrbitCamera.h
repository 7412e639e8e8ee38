#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// A camera that orbits a focus at a fixed distance. The player turns it with the
// "Vertical" (pitch) and "Horizontal" (yaw) input axes; after alignDelay seconds
// without a manual turn it swings on its own to look along the focus's horizontal
// movement. The point looked at trails the focus within focusRadius and closes in
// on it by focusCentering per second. Turning runs on unscaled time, so it works
// with the game paused. Runs after all per-frame updates.
class OrbitCamera : public engine::Component {
 public:
  // What the camera orbits.
  engine::Ref<engine::SceneObject> focus;
  // Distance of the camera from the focus point, world units.
  float distance = 5.0f;
  // How far the focus may move before the focus point is dragged along; 0 or less follows exactly.
  float focusRadius = 1.0f;
  // Fraction of the remaining distance the focus point closes per second (0..1).
  float focusCentering = 0.5f;
  // x: pitch, y: yaw, degrees.
  engine::vec2 orbitAngles{45.0f, 0.0f};
  // Manual and automatic turning rate, degrees per second.
  float rotationSpeed = 90.0f;
  // Pitch limits, degrees.
  float minVerticalAngle = -30.0f;
  float maxVerticalAngle = 60.0f;
  // Wait after the last manual turn before turning on its own, seconds of unscaled time.
  float alignDelay = 5.0f;
  // Angle range in which automatic turning slows down, degrees.
  float alignSmoothRange = 45.0f;
  // The smoothed point looked at, and that of the previous frame.
  engine::vec3 focusPoint{0.0f};
  engine::vec3 previousFocusPoint{0.0f};
  // Unscaled time of the last manual turn, seconds.
  float lastManualRotationTime = 0.0f;

  void Awake() override;
  void LateUpdate() override;

 private:
  void UpdateFocusPoint();
  bool ManualRotation();
  bool AutomaticRotation();
  void ConstrainAngles();
};
