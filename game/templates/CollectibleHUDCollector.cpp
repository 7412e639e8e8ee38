/*
 * Sends a collected object to its HUD icon and ends it once. Collect latches, fetches its scene
 * helpers, turns the icon's pixel position into a camera-space point and tweens the object there.
 * The tween's completion, or a missing camera, leads to Finish, which raises the event and
 * destroys the object.
 */
#include "game/templates/CollectibleHUDCollector.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

void CollectibleHUDCollector::Start() {
  _cameraProjector = CameraProjector::Instance(GetScene());
  _scoreGroupUIController = ScoreGroupUIController::Instance(GetScene());
}

engine::vec3 CollectibleHUDCollector::IconScreenPosition() const {
  const engine::Scene& scene = GetScene();
  // Fallback target when the controller or the icon is missing: a 1920 x 1080 screen gives (960,
  // 540).
  const engine::vec3 screenCentre(scene.GetScreen().width * 0.5f, scene.GetScreen().height * 0.5f, 0.0f);
  if (!_scoreGroupUIController) return screenCentre;
  engine::Transform* icon = _scoreGroupUIController->GetScoreTransform(type);
  if (!icon) return screenCentre;
  // A HUD element's pose is in canvas units; its rectangle knows where it sits in pixels.
  if (auto* rect = icon->GetSceneObject().GetComponent<engine::RectTransform>())
    return engine::vec3(rect->GetScreenPosition(), 0.0f);
  return icon->GetPosition();
}

void CollectibleHUDCollector::Collect() {
  if (_collected) return;
  _collected = true;
  // Collect may be called before Start has run, so helpers that are still empty are looked up
  // here.
  if (!_cameraProjector) _cameraProjector = CameraProjector::Instance(GetScene());
  if (!_scoreGroupUIController) _scoreGroupUIController = ScoreGroupUIController::Instance(GetScene());
  if (_collider) _collider->SetEnabled(false);

  engine::Transform* camera = _cameraProjector ? _cameraProjector->CameraTransform() : nullptr;
  if (!camera) {
    Finish();
    return;
  }
  engine::Transform& t = GetTransform();
  // The end point below is in camera space, so the object must be the camera's child for a local
  // move to reach it.
  t.SetParent(camera, true);
  const engine::vec3 end = _cameraProjector->ConvertMousePositionToCameraSpace(IconScreenPosition(), 1.0f);

  constexpr float Duration = 0.5f;
  engine::Sequence flight = GetScene().GetSystem<engine::TweenSystem>().CreateSequence();
  flight.Append(engine::DOLocalMove(t, end, Duration).SetEase(engine::Ease::OutCubic));
  flight.Join(engine::DOScale(t, _newScale, Duration).SetEase(engine::Ease::OutCubic));
  flight.SetTarget(*this);
  flight.OnComplete([this] { Finish(); });
}

void CollectibleHUDCollector::Finish() {
  if (_finished) return;
  _finished = true;
  // Raised before the destroy call, so listeners can still use the object.
  CollectedFinishedEvent.Raise();
  GetScene().Destroy(GetSceneObject());
}
