#include "game/camera/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"

using engine::quat;
using engine::vec3;
namespace Math = engine::Math;

void CameraFraming::SetRig(engine::Ref<CameraFollower> rig, engine::Ref<engine::Camera> rigCamera,
                           engine::Ref<engine::SceneObject> target, engine::Ref<engine::Camera> view) {
  _rig = rig;
  _rigCamera = rigCamera;
  _target = target;
  _view = view;
}

void CameraFraming::Start() {
  CopyCameraSettings();
  if (const engine::Camera* rigCamera = _rigCamera.Get()) {
    const engine::Transform& rig = rigCamera->GetTransform();
    GetTransform().SetPositionAndRotation(rig.GetPosition(), rig.GetRotation());
  }
}

void CameraFraming::CopyCameraSettings() {
  const engine::Camera* rigCamera = _rigCamera.Get();
  engine::Camera* view = _view.Get();
  if (!rigCamera || !view) return;
  view->fieldOfView = rigCamera->fieldOfView;
  view->nearClipPlane = rigCamera->nearClipPlane;
  view->farClipPlane = rigCamera->farClipPlane;
  view->backgroundColor = rigCamera->backgroundColor;
  view->clearColor = rigCamera->clearColor;
}

void CameraFraming::LateUpdate() {
  const CameraFollower* rig = _rig.Get();
  const engine::Camera* rigCamera = _rigCamera.Get();
  const engine::SceneObject* target = _target.Get();
  if (!rig || !rigCamera || !target) return;
  CopyCameraSettings();
  const float deltaTime = GetScene().GetTime().deltaTime;
  const CameraState state = rig->GetCameraState();
  const float goal = state == CameraState::InGame ? 1.0f : 0.0f;
  // A level load puts the rig back to its placed pose: the view cuts there with it.
  if (state == CameraState::Intro) _blend = 0.0f;
  // Three time constants make about 95% of the way.
  _blend +=
      (goal - _blend) * std::clamp(1.0f - std::exp(-3.0f * deltaTime / std::max(blendSeconds, 1e-3f)), 0.0f, 1.0f);
  // The view's pose only feeds the picture (the finger's steering is read in the
  // camera's own frame, which the settings above decide): a scene that is not drawn
  // leaves it where it is and spares the two road projections.
  if (!GetScene().IsDrawn()) return;

  const engine::Transform& rigTransform = rigCamera->GetTransform();
  const vec3 c = rigTransform.GetPosition();
  const vec3 p = target->GetTransform().GetPosition();
  // On the rig's heading, nearer; the height keeps the rig's smoothing (the rig
  // rides its band's minimum above the penguin while racing); above the road next to it.
  const vec3 back = vec3(c.x - p.x, 0.0f, c.z - p.z) * std::clamp(distanceShare, 0.0f, 1.0f);
  // Never below the penguin's height plus leastHeight either: the view looks down at
  // it, never up against the sky, even while the rig climbs back after a fall.
  vec3 framed(p.x + back.x, std::max(c.y - rig->GetMinMaxY().min + height, p.y + leastHeight), p.z + back.z);
  const engine::Spline* road = _road.Get();
  if (!road)
    if (const LevelManager* levels = LevelManager::Instance(GetScene()))
      if (const LevelEnvironment* level = levels->GetLevelEnvironment()) road = level->RoadSpline().Get();
  if (road) {
    const engine::SplineSample nearest = road->Project(p);
    // Fallen off into the snow (and sinking through it until it is put back): the
    // view holds where it is, so the penguin vanishes into the snow beside the road.
    // Heights along the road's own up, so a banked bend's low side is no fall.
    const vec3 roadUp = glm::dot(nearest.up, nearest.up) > 1e-8f ? glm::normalize(nearest.up) : Math::Up;
    if (state == CameraState::InGame && glm::dot(p - nearest.position, roadUp) < fallHeight) return;
    framed.y = std::max(framed.y, nearest.position.y + roadClearance);
    // Beside the road the valley's slopes rise above it: the view keeps over the
    // road, so a penguin that slides off into the snow never takes it into a hill.
    const engine::SplineSample under = road->Project(framed);
    vec3 right = under.Right();
    right.y = 0.0f;
    if (glm::dot(right, right) > 1e-8f) {
      right = glm::normalize(right);
      const float side = glm::dot(framed - under.position, right);
      const float corridor = std::max(roadCorridor, 0.0f);
      framed -= right * (side - std::clamp(side, -corridor, corridor));
    }
    framed.y = std::max(framed.y, under.position.y + roadClearance);
  }
  const vec3 look = p + vec3(0.0f, lookHeight, 0.0f) - framed;
  const quat framedRotation =
      glm::dot(look, look) > 1e-8f ? Math::LookRotation(look, Math::Up) : rigTransform.GetRotation();

  const vec3 position = glm::mix(c, framed, _blend);
  const quat rotation = Math::Slerp(rigTransform.GetRotation(), framedRotation, _blend);
  GetTransform().SetPositionAndRotation(position, rotation);
}
