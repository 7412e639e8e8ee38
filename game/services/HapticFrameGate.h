#pragma once

#include "engine/scene/SceneSystem.h"

// The scene's once-per-frame limit of haptic patterns: set by the first pattern of a
// frame, cleared by the VibrationManager after every frame. Kept per scene rather
// than in a process-wide static, so two scenes do not share it.
class HapticFrameGate : public engine::SceneSystem {
 public:
  explicit HapticFrameGate(engine::Scene& scene) : engine::SceneSystem(scene) {}

  // True when no pattern has played yet in this frame; marks the frame as used.
  bool TryPass() {
    if (_isHapticPlayedOnThisFrame) return false;
    _isHapticPlayedOnThisFrame = true;
    return true;
  }
  bool IsHapticPlayedOnThisFrame() const { return _isHapticPlayedOnThisFrame; }
  // Lets the next pattern through.
  void Clear() { _isHapticPlayedOnThisFrame = false; }

 private:
  bool _isHapticPlayedOnThisFrame = false;
};
