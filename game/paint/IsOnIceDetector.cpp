#include "game/paint/IsOnIceDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Graphics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "game/paint/PaintManager.h"
#include "game/paint/TrailPainter.h"
#include "game/penguin/Suspension.h"

void IsOnIceDetector::Detect(const engine::RaycastHit& hit) {
  // The suspension hits one road segment for many steps in a row: its paintable is
  // looked up again only when the collider hit changes or the one found goes away.
  engine::Collider* collider = hit.collider;
  const Paintable* found = _paintable.Get();
  if (!collider || collider != _hitCollider.Get() || !found || found->IsDestroyRequested()) {
    _hitCollider = collider;
    _paintable = collider ? collider->GetComponent<Paintable>() : nullptr;
  }
  _uvPosition = hit.textureCoord + engine::vec2(0.0f, LookAheadV);
}

void IsOnIceDetector::Start() {
  _paintManager = PaintManager::Instance(GetScene());
}

void IsOnIceDetector::AnswerReadBack(bool isOnIce) {
  _isOnIce = isOnIce;
  if (_answerObserver) _answerObserver(isOnIce);
}

void IsOnIceDetector::LateUpdate() {
  if (_answerSource) {
    if (const int answer = _answerSource(); answer >= 0) AnswerReadBack(answer == 1);
  } else if (const TrailPainter* painter = _trailPainter.Get(); painter && painter->IsSamplingFrame()) {
    PaintManager* manager = _paintManager.Get();
    // Without a graphics device a read-back could only fail; skip making its routine.
    if (manager && _paintable && engine::Graphics::IsAvailable())
      StartRoutine(manager->IsOnIce(_paintable, _uvPosition, this));
  }
  const Suspension* suspension = _suspension.Get();
  SwitchEffects(suspension && suspension->IsInGround());
}

void IsOnIceDetector::SwitchEffects(bool isGrounded) {
  const bool onIceAndGrounded = _isOnIce && isGrounded;
  const bool onSnowAndGrounded = !_isOnIce && isGrounded;

  // The first spray object alone says whether the pair is showing.
  if (engine::SceneObject* spray = _snowParticle.Get()) {
    const bool sprayShowing = spray->IsActiveInHierarchy();
    if (onSnowAndGrounded && !sprayShowing) {
      spray->SetActive(true);
      if (_snowParticle2) _snowParticle2->SetActive(true);
    } else if (sprayShowing && !onSnowAndGrounded) {
      spray->SetActive(false);
      if (_snowParticle2) _snowParticle2->SetActive(false);
    }
  }

  if (engine::TrailRenderer* trail = _trail.Get()) {
    if (!trail->IsEnabled() && onIceAndGrounded) {
      trail->SetEnabled(true);
    } else if (trail->IsEnabled() && !onIceAndGrounded) {
      trail->SetEnabled(false);
      // The next ice stretch starts a fresh ribbon.
      trail->Clear();
    }
  }
}
