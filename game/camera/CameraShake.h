#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class PenguinCharacter;

// A slight shake of the race camera's drawn view when the player's penguin crashes
// (its crash count goes up: a snow-bank crash, a hard hit or a stun): a quick wobble
// that dies away. Only the drawn view moves (Camera::shakeOffset and shakeRotation);
// the camera's pose, and so the pointer's mapping, stay untouched, and nothing random
// is drawn, so races play exactly as without it.
class CameraShake : public engine::Component {
 public:
  // Peak offset of a shake (world units), its peak roll (degrees) and its length (seconds).
  float offset = 0.22f;
  float rollDegrees = 1.4f;
  float duration = 0.45f;

  void SetTarget(engine::Ref<PenguinCharacter> player, engine::Ref<engine::Camera> camera) {
    _player = player;
    _camera = camera;
  }
  // Starts a shake of `strength` (1 a crash's), replacing one under way if stronger.
  void Shake(float strength = 1.0f);
  // Whether a shake is under way.
  bool IsShaking() const { return _elapsed < duration; }

  void LateUpdate() override;

 private:
  engine::Ref<PenguinCharacter> _player;
  engine::Ref<engine::Camera> _camera;
  int _lastCrashCount = 0;
  float _elapsed = 1e9f;
  float _strength = 0.0f;
};
