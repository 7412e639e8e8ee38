#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/input/AbstractInputController.h"

class PenguinCharacter;

// A bot's input source, plugged into the same seam as the player's pointer: from the
// level start to the finish it holds a synthetic pointer down and moves it sideways
// along a smooth noise curve, so the bot pushes all race long and weaves across the
// road. Its positions are camera-space points (x, 0, 0).
class BotInputController : public AbstractInputController {
 public:
  // Game seconds to noise units along the curve.
  static constexpr float NoiseSpeed = 0.25f;
  // Half the width of the pointer's sideways wander, camera-space units.
  static constexpr float Amplitude = 5.0f;

  void SetPenguinCharacter(engine::Ref<PenguinCharacter> character) { _penguinCharacter = character; }
  // The bot's coordinate in the noise field (drawn in 0..100 before the first frame).
  float GetSeed() const { return _seed; }
  void SetSeed(float seed) {
    _seed = seed;
    _hasSeed = true;
  }
  bool HasTapped() const { return _hasTapped; }

  // A bot's pointer has no position of its own: always the zero vector.
  engine::vec3 GetWorldPosition() override { return engine::vec3(0.0f); }
  // Raises a release at the zero vector and forgets the tap.
  void ForceRelease();
  // The pointer x at game time `seconds` for `seed`.
  static float PointerX(float seconds, float seed);

  void Start() override;
  void Update() override;

 private:
  engine::Ref<PenguinCharacter> _penguinCharacter;
  bool _hasTapped = false;
  float _seed = 0.0f;
  bool _hasSeed = false;
};
