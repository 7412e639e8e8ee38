#pragma once

#include "engine/scene/Component.h"

namespace engine {
struct RaycastHit;
}

// Paints a penguin's track into the road's paint masks. For now it only takes the
// suspension's ground hits and paints nothing.
class TrailPainter : public engine::Component {
 public:
  // The ground hits of this physics step: `count` valid entries of `hits`.
  void PaintResult(const engine::RaycastHit* hits, int count);
  // The suspension found no ground: the next paint starts a new stroke.
  void EndPaint();
};
