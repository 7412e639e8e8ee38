/*
 * Works out the camera pose once per frame from a smoothed focus point and two orbit angles.
 * LateUpdate moves the focus point first, because automatic turning derives its heading from the
 * step that point has just made. Input then changes the angles, or failing that the automatic turn
 * does, and the camera is placed behind the focus point along the resulting rotation. Focus
 * smoothing uses scaled time, while turning and the align delay use unscaled time.
 */
#include "game/templates/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace Math = engine::Math;
using engine::vec2;
using engine::vec3;

namespace {

// Heading of a horizontal unit direction (x, z), degrees clockwise from +z, 0..360.
float HeadingOf(vec2 direction) {
  // acos covers only 0..180, so the sign of x picks the half: (-1, 0) gives 90 and becomes 270.
  // The clamp keeps a rounding error just past 1 from producing NaN.
  const float angle = std::acos(std::clamp(direction.y, -1.0f, 1.0f)) * Math::Rad2Deg;
  return direction.x < 0.0f ? 360.0f - angle : angle;
}

// Moves an angle toward a target along the shorter way by at most maxDelta degrees.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  // From 350 to 10 the difference is +20, not -340. The result may leave 0..360 (358 plus 5 is
  // 363), which ConstrainAngles wraps afterwards.
  const float delta = Math::DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return Math::MoveTowards(current, current + delta, maxDelta);
}

}  // namespace

void OrbitCamera::Awake() {
  // Starting on the focus avoids a glide from the world origin, and equal current and previous
  // points mean no movement yet.
  if (focus) focusPoint = focus->GetTransform().GetPosition();
  previousFocusPoint = focusPoint;
  GetTransform().SetLocalRotation(Math::Euler(vec3(orbitAngles.x, orbitAngles.y, 0.0f)));
}

void OrbitCamera::UpdateFocusPoint() {
  previousFocusPoint = focusPoint;
  if (!focus) return;
  const vec3 target = focus->GetTransform().GetPosition();
  if (focusRadius <= 0.0f) {
    focusPoint = target;
    return;
  }
  const float d = glm::distance(target, focusPoint);
  float t = 1.0f;
  // t is the share of the old offset that is kept. Raising it to deltaTime makes the pull
  // independent of frame rate: with 0.5, half the offset is left after one second however many
  // frames that took. A deltaTime of 0 gives 1, so centring stands still.
  if (d > 0.01f && focusCentering > 0.0f) t = std::pow(1.0f - focusCentering, GetScene().GetTime().deltaTime);
  // At distance 4 with radius 1, t is at most 0.25, which leaves the point exactly 1 unit from the
  // focus. The smaller t wins, so the stronger pull applies.
  if (d > focusRadius) t = std::min(t, focusRadius / d);
  focusPoint = glm::mix(target, focusPoint, Math::Clamp01(t));
}

bool OrbitCamera::ManualRotation() {
  engine::Scene& scene = GetScene();
  const engine::Input& input = scene.GetInput();
  // Vertical goes into x because orbitAngles.x is pitch and orbitAngles.y is yaw.
  const vec2 turn(input.GetAxis(engine::Input::Axis::Vertical), input.GetAxis(engine::Input::Axis::Horizontal));
  constexpr float e = 0.001f;
  if (turn.x < -e || turn.x > e || turn.y < -e || turn.y > e) {
    orbitAngles += rotationSpeed * scene.GetTime().unscaledDeltaTime * turn;
    lastManualRotationTime = static_cast<float>(scene.GetTime().unscaledTime);
    return true;
  }
  return false;
}

bool OrbitCamera::AutomaticRotation() {
  const engine::Time& time = GetScene().GetTime();
  if (static_cast<float>(time.unscaledTime) - lastManualRotationTime < alignDelay) return false;
  const vec2 movement(focusPoint.x - previousFocusPoint.x, focusPoint.z - previousFocusPoint.z);
  const float movementSq = glm::dot(movement, movement);
  // Steps shorter than 0.001 units give no usable heading, and a zero step would divide by zero
  // below.
  if (movementSq < 0.000001f) return false;
  const float heading = HeadingOf(movement / std::sqrt(movementSq));
  const float deltaAbs = std::fabs(Math::DeltaAngle(orbitAngles.y, heading));
  // Taking the squared step when it is smaller than the frame time damps tiny movements: a step of
  // 0.02 units gives 90 x 0.0004 = 0.036 degrees.
  float change = rotationSpeed * std::min(time.unscaledDeltaTime, movementSq);
  // Slows the turn near the heading and also near its opposite: with a range of 45, a difference
  // of 9 or of 171 degrees turns at a fifth of the rate.
  if (deltaAbs < alignSmoothRange)
    change *= deltaAbs / alignSmoothRange;
  else if (180.0f - deltaAbs < alignSmoothRange)
    change *= (180.0f - deltaAbs) / alignSmoothRange;
  orbitAngles.y = MoveTowardsAngle(orbitAngles.y, heading, change);
  return true;
}

// The pitch limits must be in order, minimum first, as std::clamp requires. Yaw is wrapped by a
// single turn, which is enough while one frame turns less than 360 degrees.
void OrbitCamera::ConstrainAngles() {
  orbitAngles.x = std::clamp(orbitAngles.x, minVerticalAngle, maxVerticalAngle);
  if (orbitAngles.y < 0.0f)
    orbitAngles.y += 360.0f;
  else if (orbitAngles.y >= 360.0f)
    orbitAngles.y -= 360.0f;
}

void OrbitCamera::LateUpdate() {
  UpdateFocusPoint();
  engine::Transform& t = GetTransform();
  engine::quat rotation;
  // The short circuit matters: a manual turn skips the automatic one for that frame and restarts
  // its delay.
  if (ManualRotation() || AutomaticRotation()) {
    ConstrainAngles();
    rotation = Math::Euler(vec3(orbitAngles.x, orbitAngles.y, 0.0f));
  } else {
    rotation = t.GetLocalRotation();
  }
  t.SetPositionAndRotation(focusPoint - rotation * Math::Forward * distance, rotation);
}
