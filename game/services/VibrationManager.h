#pragma once

#include "engine/scene/Component.h"
#include "game/services/HapticTypes.h"

namespace engine {
class Scene;
}

// The game's front end to haptics: keeps the player's haptics switch in the
// preferences store, turns the scene's haptics on or off and plays preset patterns,
// at most one per frame. The operations are static and take the scene whose
// haptics they use; one VibrationManager component in the scene clears the
// once-per-frame limit after every frame (without it only the first pattern plays).
class VibrationManager : public engine::Component {
 public:
  // Preferences key of the haptics switch: int, 1 = on, 0 = off.
  static constexpr const char* IsVibrationOn = "IsVibrationOn";

  // Stores the switch (1 or 0) and turns haptics on or off.
  static void OnHapticStateChanged(engine::Scene& scene, bool isOn);
  // Turns haptics on or off without storing anything.
  static void Init(engine::Scene& scene, bool isOn);
  // Plays a preset unless a pattern already played in this frame. A request while
  // haptics are off still uses up the frame; nothing is felt.
  static void Haptic(engine::Scene& scene, HapticTypes type);

  // Shortcuts for game events.
  static void OnStep(engine::Scene& scene) { Haptic(scene, HapticTypes::LightImpact); }
  static void OnHitTree(engine::Scene& scene) { Haptic(scene, HapticTypes::RigidImpact); }
  static void OnConsumeAxe(engine::Scene& scene) { Haptic(scene, HapticTypes::SoftImpact); }
  static void OnExchangeWood(engine::Scene& scene) { Haptic(scene, HapticTypes::RigidImpact); }
  static void OnConsumeWood(engine::Scene& scene) { Haptic(scene, HapticTypes::RigidImpact); }
  static void OnHitMultiplier(engine::Scene& scene) { Haptic(scene, HapticTypes::MediumImpact); }

  // After every frame: clears the once-per-frame limit.
  void LateUpdate() override;

 private:
  static void ChangeHapticState(engine::Scene& scene, bool isOn);
  // A single pulse (intensity and sharpness 0..1), under the same limit.
  static void TransientHaptic(engine::Scene& scene, float intensity, float sharpness);
};
