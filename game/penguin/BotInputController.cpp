/*
 * Turns race state into tap, move and release events: the first active frame only taps, later ones
 * move, and leaving the race or losing input releases once.
 */
#include "game/penguin/BotInputController.h"

#include "engine/math/Noise.h"
#include "engine/scene/Scene.h"
#include "game/penguin/PenguinCharacter.h"

void BotInputController::Start() {
  if (!_hasSeed) _seed = GetScene().GetRandom().Range(0.0f, 100.0f);
  _hasSeed = true;
}

float BotInputController::PointerX(float seconds, float seed) {
  const float n = engine::Math::PerlinNoise(NoiseSpeed * seconds, seed);
  // Maps noise 0..1 to -Amplitude..Amplitude: 0.75 gives 0.5 * 5 = 2.5.
  return (2.0f * n - 1.0f) * Amplitude;
}

void BotInputController::ForceRelease() {
  OnRelease(engine::vec3(0.0f));
  _hasTapped = false;
}

void BotInputController::Update() {
  if (_penguinCharacter && _penguinCharacter->IsInRace() && IsInputEnabled) {
    if (!_hasTapped) {
      _hasTapped = true;
      OnTap(engine::vec3(0.0f));
    } else {
      const float t = static_cast<float>(GetScene().GetTime().time);
      OnMove(engine::vec3(PointerX(t, _seed), 0.0f, 0.0f));
    }
  } else if (_hasTapped) {
    ForceRelease();
  }
}
