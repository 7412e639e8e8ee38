#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/paint/Paintable.h"

namespace engine {
class Collider;
struct RaycastHit;
class SceneObject;
}  // namespace engine
class Jumper;
class PaintManager;
class PenguinMovementController;

// Paints a sliding penguin's track as ice into the road segments under it. The
// suspension hands it each physics step's ground hits; on its sampling frames it
// strokes a line from where it painted last to the point under the penguin's
// model, so the track stays continuous although it paints only every
// framePaintModulo frames. The same frames drive the penguin's ice read-back.
class TrailPainter : public engine::Component {
 public:
  // Brush of every stroke: radius (world units), hardness and strength.
  static constexpr float BrushRadius = 1.5f;
  static constexpr float BrushHardness = 0.5f;
  static constexpr float BrushStrength = 1.0f;
  // The brush point: this far below the model along the road's up vector (on the
  // road surface) and this far ahead of it, world units.
  static constexpr float BrushDepth = 1.9f;
  static constexpr float BrushLead = 0.5f;

  // The penguin's phase: it paints on frames whose number modulo framePaintModulo
  // equals this.
  int framePaintModuloIndex = 0;
  // Sampling period in frames (at least 1; below 1 it paints on no frame).
  int framePaintModulo = 1;
  // Whether this penguin paints at all (it is still read back either way).
  bool shouldPaint = true;

  TrailPainter();

  // Wiring of the penguin.
  void SetMovementController(engine::Ref<PenguinMovementController> movementController) {
    _movementController = movementController;
  }
  // The visible model; its position and forward direction place the brush.
  void SetView(engine::Ref<engine::SceneObject> view) { _view = view; }
  void SetJumper(engine::Ref<Jumper> jumper) { _jumper = jumper; }

  // This frame is one of the penguin's sampling frames.
  bool IsSamplingFrame() const;

  // The ground hits of this physics step: the first `count` entries of `hitResult`.
  // Keeps the road segments among them when the penguin slides and paints.
  void PaintResult(const engine::RaycastHit* hitResult, int count);
  // The suspension found no ground: the next stroke starts a new line (a dab).
  void EndPaint() { _hasEndPaint = false; }

  // The segments the latest ground hits found, in hit order.
  const std::vector<engine::Ref<Paintable>>& GetLastResult() const { return _lastResult; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<PenguinMovementController> _movementController;
  engine::Ref<engine::SceneObject> _view;
  engine::Ref<Jumper> _jumper;
  engine::Ref<PaintManager> _paintManager;
  // The paintable of a collider hit (see PaintResult).
  Paintable* PaintableOf(engine::Collider& collider);

  std::vector<engine::Ref<Paintable>> _lastResult;
  // The collider hit last and its paintable (none when it has none).
  engine::Ref<engine::Collider> _hitCollider;
  engine::Ref<Paintable> _hitPaintable;
  engine::vec3 _prevHitPosition{0.0f};
  bool _hasEndPaint = false;
};
