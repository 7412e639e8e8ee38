#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/paint/Paintable.h"

namespace engine {
struct RaycastHit;
class Collider;
class SceneObject;
class TrailRenderer;
}  // namespace engine
class PaintManager;
class Suspension;
class TrailPainter;

// Tells the penguin's movement whether it stands on ice. Each physics step that
// finds ground, the suspension hands it the nearest hit: the road segment under the
// penguin and the texture coordinate there. On the painter's sampling frames, after
// every per-frame update (so this frame's strokes count), it asks the paint
// manager to read that mask texel back; the flag changes when a read-back
// completes. It also switches the penguin's surface effects: the ice trail while it
// touches ice, the snow spray while it touches snow.
class IsOnIceDetector : public engine::Component {
 public:
  // How far along the segment (texture v) ahead of the hit the read-back looks:
  // about 5 of the mask's 256 rows.
  static constexpr float LookAheadV = 0.02f;

  // Wiring of the penguin.
  void SetTrailPainter(engine::Ref<TrailPainter> trailPainter) { _trailPainter = trailPainter; }
  void SetSuspension(engine::Ref<Suspension> suspension) { _suspension = suspension; }
  void SetTrail(engine::Ref<engine::TrailRenderer> trail) { _trail = trail; }
  void SetSnowParticles(engine::Ref<engine::SceneObject> snowParticle, engine::Ref<engine::SceneObject> snowParticle2) {
    _snowParticle = snowParticle;
    _snowParticle2 = snowParticle2;
  }

  // The on-ice flag; false (snow) until the first read-back completes.
  bool IsOnIce() const { return _isOnIce; }
  // Set by the ice read-back when it completes (and by tests and scenes).
  void SetIsOnIce(bool isOnIce) { _isOnIce = isOnIce; }

  // A completed ice read-back's answer: sets the flag and tells the answer observer.
  void AnswerReadBack(bool isOnIce);
  // Told every read-back answer (a race recorder).
  void SetAnswerObserver(std::function<void(bool)> observer) { _answerObserver = std::move(observer); }
  // When set, asked on every after-update step instead of reading the mask back:
  // -1 for no answer this frame, 0 for snow, 1 for ice (a replay's recorded answers).
  void SetAnswerSource(std::function<int()> source) { _answerSource = std::move(source); }

  // The suspension's nearest ground hit of this physics step.
  void Detect(const engine::RaycastHit& hit);

  // The segment under the penguin at the latest Detect (empty off the road), and
  // the texture coordinate that the read-backs use.
  Paintable* GetPaintable() const { return _paintable.Get(); }
  engine::vec2 GetUvPosition() const { return _uvPosition; }

  void Start() override;
  void LateUpdate() override;

 private:
  void SwitchEffects(bool isGrounded);

  engine::Ref<TrailPainter> _trailPainter;
  engine::Ref<Suspension> _suspension;
  engine::Ref<engine::TrailRenderer> _trail;
  engine::Ref<engine::SceneObject> _snowParticle;
  engine::Ref<engine::SceneObject> _snowParticle2;
  engine::Ref<PaintManager> _paintManager;
  engine::Ref<Paintable> _paintable;
  // The collider of the latest hit, whose paintable _paintable holds.
  engine::Ref<engine::Collider> _hitCollider;
  engine::vec2 _uvPosition{0.0f};
  bool _isOnIce = false;
  std::function<void(bool)> _answerObserver;
  std::function<int()> _answerSource;
};
