/*
 * Strokes ice into the road in two steps on different clocks: PaintResult filters a physics step's
 * hits into _lastResult, and Update paints that list on sampling frames. A PaintResult call
 * replaces the list, so it holds the latest step alone. Between strokes, _prevHitPosition and
 * _hasEndPaint carry the point where the next line has to join.
 */
#include "game/paint/TrailPainter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "game/paint/PaintManager.h"
#include "game/penguin/Jumper.h"
#include "game/penguin/PenguinMovementController.h"
#include "game/penguin/Suspension.h"

TrailPainter::TrailPainter() {
  _lastResult.reserve(Suspension::MaxHits);
}

bool TrailPainter::IsSamplingFrame() const {
  // Keeps a zero divisor away from the remainder below. With modulo 4 and index 1, frames 1, 5 and
  // 9 match; an index of 4 would match none.
  if (framePaintModulo < 1) return false;
  return GetScene().GetTime().frameCount % framePaintModulo == framePaintModuloIndex;
}

void TrailPainter::PaintResult(const engine::RaycastHit* hitResult, int count) {
  _lastResult.clear();
  const Jumper* jumper = _jumper.Get();
  if (!shouldPaint || !jumper || jumper->State() != Jumper::JumperState::Sliding) return;
  for (int i = 0; i < count; ++i)
    if (engine::Collider* collider = hitResult[i].collider)
      if (Paintable* paintable = PaintableOf(*collider)) _lastResult.emplace_back(paintable);
}

Paintable* TrailPainter::PaintableOf(engine::Collider& collider) {
  // The rays hit one road segment for many steps in a row: its paintable is looked
  // up again only when the collider hit changes or the one found goes away.
  Paintable* found = _hitPaintable.Get();
  if (&collider != _hitCollider.Get() || !found || found->IsDestroyRequested()) {
    _hitCollider = &collider;
    // A collider without a Paintable leaves null here, so it is searched again on its next hit.
    found = collider.GetComponent<Paintable>();
    _hitPaintable = found;
  }
  return found;
}

void TrailPainter::Start() {
  _paintManager = PaintManager::Instance(GetScene());
}

void TrailPainter::Update() {
  if (!IsSamplingFrame()) return;
  PaintManager* manager = _paintManager.Get();
  const engine::SceneObject* view = _view.Get();
  const PenguinMovementController* movement = _movementController.Get();
  if (!manager || !view || !movement) return;
  for (const engine::Ref<Paintable>& segment : _lastResult) {
    Paintable* paintable = segment.Get();
    if (!paintable) continue;
    const engine::Transform& transform = view->GetTransform();
    // With the model at (0, 2, 10), road up (0, 1, 0) and forward (0, 0, 1), this gives (0, 0.1,
    // 10.5).
    const engine::vec3 start =
        transform.GetPosition() - BrushDepth * movement->RoadUp() + BrushLead * transform.Forward();
    const engine::vec3 end = _hasEndPaint ? _prevHitPosition : start;
    manager->Paint(*paintable, start, end, BrushRadius, BrushHardness, BrushStrength);
    _prevHitPosition = start;
    _hasEndPaint = true;
  }
}
