#pragma once

#include "engine/scene/Component.h"

namespace engine {
struct RaycastHit;
}

// Tells the penguin's movement whether the ground under it is ice. Until the paint
// masks are read back this is a plain switch: it starts on snow and only code
// (tests, scenes) changes it; Detect ignores the ground hits it is handed.
class IsOnIceDetector : public engine::Component {
 public:
  // True when the penguin stands on ice.
  bool IsOnIce() const { return _isOnIce; }
  // Sets the surface by hand.
  void SetIsOnIce(bool isOnIce) { _isOnIce = isOnIce; }
  // Receives the suspension's nearest ground hit every physics step it finds ground.
  void Detect(const engine::RaycastHit& hit);

 private:
  bool _isOnIce = false;
};
