/*
 * Points from the player to a target that is out of view. Every frame Update hides the indicator,
 * runs its checks and shows it again only if all of them pass. It projects the player and a point
 * slightly towards the target to get a direction on screen, lets ScreenRay find where that
 * direction meets the frame, and hands the spot to EnableRadar. The frame is cached in screen
 * pixels and rebuilt when the screen size changes.
 */
#include "game/hud/RadarManager.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "game/hud/ScreenRay.h"

using engine::vec2;
using engine::vec3;

void RadarManager::SetTarget(engine::Ref<engine::SceneObject> target) {
  _target = target;
}

void RadarManager::SetPlayer(engine::Ref<engine::SceneObject> player) {
  _player = player;
}

void RadarManager::SetIndicator(std::vector<engine::Ref<engine::Image>> images,
                                engine::Ref<engine::RectTransform> radarParent, engine::Ref<engine::Image> progress,
                                engine::Ref<engine::SceneObject> progressBarObject) {
  _images = std::move(images);
  _radarParent = radarParent;
  _progress = progress;
  _progressBarObject = progressBarObject;
}

void RadarManager::Awake() {
  Singleton<RadarManager>::Awake();
  _mainCamera = engine::Camera::GetMain(GetScene());
  UpdateScreenBounds();
  DisableRadars();
}

void RadarManager::UpdateScreenBounds() {
  const engine::Screen& screen = GetScene().GetScreen();
  _boundsWidth = screen.width;
  _boundsHeight = screen.height;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // A 1000 x 2000 screen gives centre (500, 1000) and size (900, 1800), so the frame runs from 50
  // to 950 across and from 100 to 1900 up. The depth only has to enclose z = 0, the plane the ray
  // is cast in.
  _screenBoundsCenter = vec3(w * 0.5f, h * 0.5f, 0.0f);
  _screenBoundsSize = vec3(w * FrameFraction, h * FrameFraction, FrameFraction);
}

void RadarManager::DisableRadars() {
  for (const engine::Ref<engine::Image>& image : _images)
    if (engine::Image* target = image.Get()) target->SetEnabled(false);
}

bool RadarManager::IsShown() const {
  for (const engine::Ref<engine::Image>& image : _images)
    if (const engine::Image* target = image.Get(); target && target->IsEnabled()) return true;
  return false;
}

// Only the angle of `direction` counts, not its length: (1, 0) gives 0 degrees and (0, 1) gives
// 90.
void RadarManager::EnableRadar(vec2 radarCenter, vec2 direction) {
  for (const engine::Ref<engine::Image>& image : _images)
    if (engine::Image* target = image.Get()) target->SetEnabled(true);
  if (engine::RectTransform* parent = _radarParent.Get()) {
    parent->SetScreenPosition(radarCenter);
    parent->SetLocalRotation(std::atan2(direction.y, direction.x) * engine::Math::Rad2Deg);
  }
  // The fill keeps one world orientation however the indicator turns.
  if (engine::Image* progress = _progress.Get()) progress->GetTransform().SetEulerAngles(vec3(0.0f, 0.0f, 180.0f));
}

void RadarManager::SetProgressBarForTutorialEnabled(bool enabled) {
  if (engine::SceneObject* object = _progressBarObject.Get()) object->SetActive(enabled);
}

void RadarManager::Update() {
  // Hiding first means that each early return below leaves the indicator off.
  DisableRadars();
  engine::SceneObject* target = _target.Get();
  engine::SceneObject* player = _player.Get();
  if (!target || !player) return;
  // Looked up again while the reference is empty, so a camera that appears after Awake is still
  // found.
  if (!_mainCamera) _mainCamera = engine::Camera::GetMain(GetScene());
  engine::Camera* camera = _mainCamera.Get();
  if (!camera) return;
  const engine::Screen& screen = GetScene().GetScreen();
  if (screen.width != _boundsWidth || screen.height != _boundsHeight) UpdateScreenBounds();

  const vec3 targetPosition = target->GetTransform().GetPosition();
  const vec3 v = camera->WorldToViewportPoint(targetPosition);
  // Behind the camera the projection is mirrored and may fall inside 0..1: not in view.
  const bool behind = v.z < 0.0f;
  if (!behind && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) return;

  // The phase comes straight from scene time, so no timer is kept: at 5 seconds, 5 / 2 = 2.5
  // leaves a fill of 0.5.
  if (engine::Image* progress = _progress.Get())
    progress->SetFillAmount(std::fmod(static_cast<float>(GetScene().GetTime().time) / FillCycleSeconds, 1.0f));

  const vec3 playerPosition = player->GetTransform().GetPosition();
  const vec3 w = engine::Math::Normalized(targetPosition - playerPosition);
  const vec3 p = camera->WorldToScreenPoint(playerPosition);
  // A point one unit from the player is projected instead of the target itself, whose own
  // projection is mirrored when it lies behind the camera.
  const vec3 q = camera->WorldToScreenPoint(playerPosition + w);
  vec2 d = vec2(q) - vec2(p);
  const float length = glm::length(d);
  d = length > 0.00001f ? d / length : vec2(0.0f);
  // Straight behind along the view axis the direction flattens to nothing: point down, "behind you".
  if (behind && d == vec2(0.0f)) d = vec2(0.0f, -1.0f);

  float t = 0.0f;
  // The ray is cast backwards, so from inside the frame the nearer crossing has a negative
  // distance and lies on the target's side. With the player at x 500, d = (1, 0) and a frame from
  // 50 to 950, t is -450 and the indicator lands at 500 + 450 = 950. A zero d meets nothing and
  // leaves it hidden.
  if (ScreenRay::IntersectBox(vec3(p.x, p.y, 0.0f), vec3(-d.x, -d.y, 0.0f), _screenBoundsCenter, _screenBoundsSize, t))
    EnableRadar(vec2(p) - d * t, d);
}
