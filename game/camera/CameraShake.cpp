/*
 * Turns a rise in the player's crash count into a short wobble, written to the camera as an offset
 * and a rotation. LateUpdate polls the count, restarts the clock through Shake, then advances it
 * and works out the wobble from the elapsed time alone. Once the clock reaches the duration, both
 * outputs go back to neutral.
 */
#include "game/camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "game/penguin/PenguinCharacter.h"

void CameraShake::Shake(float strength) {
  // Halfway through a shake of strength 1 this leaves 0.5, so a new shake of 0.4 is dropped and
  // one of 0.5 restarts the clock.
  const float left = IsShaking() ? _strength * (1.0f - _elapsed / duration) : 0.0f;
  if (strength < left) return;
  _strength = strength;
  _elapsed = 0.0f;
}

void CameraShake::LateUpdate() {
  if (const PenguinCharacter* player = _player.Get()) {
    const int crashes = player->CrashCount();
    if (crashes > _lastCrashCount) Shake();
    // Stored even when the count falls, so after a reset the next crash counts as a rise again.
    _lastCrashCount = crashes;
  }
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  _elapsed += GetScene().GetTime().deltaTime;
  if (!IsShaking() || duration <= 0.0f) {
    camera->shakeOffset = engine::vec3(0.0f);
    camera->shakeRotation = engine::Math::Identity;
    return;
  }
  // A few quick swings on unrelated frequencies, dying away quadratically.
  const float t = _elapsed;
  const float fade = _strength * (1.0f - t / duration) * (1.0f - t / duration);
  const float tau = 6.2831853f;
  camera->shakeOffset =
      engine::vec3(std::sin(t * tau * 13.0f), 0.7f * std::sin(t * tau * 17.0f + 1.3f), 0.0f) * (offset * fade);
  camera->shakeRotation =
      engine::Math::AngleAxis(rollDegrees * fade * std::sin(t * tau * 11.0f + 0.4f), engine::vec3(0.0f, 0.0f, 1.0f));
}
