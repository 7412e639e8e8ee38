/*
 * Derives a resting pose from the penguin's position and road direction, then eases the camera
 * towards it after the frame's updates. Snapping skips the easing and resets its state.
 */
#include "game/scene/TestRoadCameraFollower.h"

#include "engine/scene/Scene.h"
#include "game/penguin/PenguinMovementController.h"

using engine::vec3;
namespace Math = engine::Math;

bool TestRoadCameraFollower::Pose(vec3& position, vec3& lookAt) const {
  if (!_target) return false;
  const vec3 penguin = _target->GetTransform().GetPosition();
  // Level forward, so the camera neither dives nor climbs with the road's pitch.
  vec3 forward = _target->RoadForward();
  // Halving keeps some tilt on slopes.
  forward.y *= 0.5f;
  forward = Math::Normalized(forward);
  // A zero direction would put the camera straight above the penguin.
  if (forward == vec3(0.0f)) forward = Math::Forward;
  position = penguin - forward * _behind + Math::Up * _above;
  lookAt = penguin + forward * 6.0f;
  return true;
}

void TestRoadCameraFollower::Snap() {
  vec3 position, lookAt;
  if (!Pose(position, lookAt)) return;
  GetTransform().SetPosition(position);
  GetTransform().LookAt(lookAt);
  _lookAt = lookAt;
  // Leftover speed would make the next smoothing step drift off the pose.
  _velocity = vec3(0.0f);
}

void TestRoadCameraFollower::LateUpdate() {
  vec3 position, lookAt;
  if (!Pose(position, lookAt)) return;
  const float dt = GetScene().GetTime().deltaTime;
  if (dt <= 0.0f) return;
  const vec3 smoothed = Math::SmoothDamp(GetTransform().GetPosition(), position, _velocity, _smoothTime, 1.0e6f, dt);
  GetTransform().SetPosition(smoothed);
  // At 60 frames per second this closes a fifth of the gap; the cap prevents overshoot in long
  // frames.
  _lookAt += (lookAt - _lookAt) * glm::min(1.0f, dt * 12.0f);
  GetTransform().LookAt(_lookAt);
}
