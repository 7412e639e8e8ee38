/*
 * Stores the haptics switch, applies it to the scene's haptics and plays patterns through a gate
 * shared by presets and single pulses. The first request in a frame takes the gate and later ones
 * are dropped, whatever their strength. LateUpdate opens it again.
 */
#include "game/services/VibrationManager.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/Scene.h"
#include "game/services/HapticFrameGate.h"

namespace {

engine::HapticPreset PresetOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::LightImpact:
      return engine::HapticPreset::LightImpact;
    case HapticTypes::MediumImpact:
      return engine::HapticPreset::MediumImpact;
    case HapticTypes::RigidImpact:
      return engine::HapticPreset::RigidImpact;
    case HapticTypes::SoftImpact:
      return engine::HapticPreset::SoftImpact;
  }
  // Reached only by a value outside the enum, since the switch covers its four names.
  return engine::HapticPreset::MediumImpact;
}

}  // namespace

void VibrationManager::OnHapticStateChanged(engine::Scene& scene, bool isOn) {
  scene.GetPreferences().SetInt(IsVibrationOn, isOn ? 1 : 0);
  ChangeHapticState(scene, isOn);
}

void VibrationManager::ChangeHapticState(engine::Scene& scene, bool isOn) {
  scene.GetSystem<engine::Haptics>().SetEnabled(isOn);
}

void VibrationManager::Init(engine::Scene& scene, bool isOn) {
  ChangeHapticState(scene, isOn);
}

void VibrationManager::Haptic(engine::Scene& scene, HapticTypes type) {
  // TryPass also marks the frame as used, so call it just once per request.
  if (!scene.GetSystem<HapticFrameGate>().TryPass()) return;
  scene.GetSystem<engine::Haptics>().Play(PresetOf(type));
}

void VibrationManager::TransientHaptic(engine::Scene& scene, float intensity, float sharpness) {
  if (!scene.GetSystem<HapticFrameGate>().TryPass()) return;
  scene.GetSystem<engine::Haptics>().PlayTransient(intensity, sharpness);
}

void VibrationManager::LateUpdate() {
  GetScene().GetSystem<HapticFrameGate>().Clear();
}
