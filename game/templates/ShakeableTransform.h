#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

// A trauma-driven shake of a transform (camera shake, a hit object): trauma 0..1 is
// added by hits and drains at recoverySpeed per second; the shake, trauma raised to
// traumaExponent, scales smooth noise offsets of the local position and rotation.
// It overwrites the local pose every frame, so it belongs on a child of whatever is
// moved otherwise (a camera's child rig). At trauma 0 the local pose is the identity.
class ShakeableTransform : public engine::Component {
 public:
  // How fast the noise is sampled over time.
  float frequency = 25.0f;
  // Largest local offset per axis, world units.
  engine::vec3 maximumTranslationShake{0.5f};
  // Largest local Euler angle per axis, degrees.
  engine::vec3 maximumAngularShake{2.0f};
  // Trauma lost per second.
  float recoverySpeed = 1.5f;
  // Shake = trauma raised to this power.
  float traumaExponent = 2.0f;
  // Offsets the noise so that shakers differ; random 0..1 at creation.
  float seed = 0.0f;
  // Current trauma, within 0..1.
  float trauma = 0.0f;

  void AddSmallTrauma() { InduceStress(_smallTrauma); }
  void AddMiddleTrauma() { InduceStress(_middleTrauma); }
  void AddBigTrauma() { InduceStress(_bigTrauma); }
  // Adds trauma, kept within 0..1; a negative stress calms.
  void InduceStress(float stress);
  // The trauma added by the three presets.
  void SetTraumaPresets(float small, float middle, float big) {
    _smallTrauma = small;
    _middleTrauma = middle;
    _bigTrauma = big;
  }

  void Awake() override;
  void Update() override;

 private:
  float _smallTrauma = 0.3f;
  float _middleTrauma = 0.6f;
  float _bigTrauma = 1.0f;
};
