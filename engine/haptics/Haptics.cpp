/*
 * Gates haptic requests behind the enabled flag and forwards them to a replaceable back end.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

#include "engine/haptics/LogHaptics.h"
#include "engine/scene/Scene.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::LightImpact:
      return "light impact";
    case HapticPreset::MediumImpact:
      return "medium impact";
    case HapticPreset::RigidImpact:
      return "rigid impact";
    case HapticPreset::SoftImpact:
      return "soft impact";
  }
  // Reached only by a value outside the enum.
  return "unknown";
}

Haptics::Haptics(Scene& scene) : SceneSystem(scene), _backend(std::make_unique<LogHaptics>(scene.GetLog())) {}

Haptics::~Haptics() = default;

void Haptics::Play(HapticPreset preset) {
  if (_enabled) _backend->Play(preset);
}

void Haptics::PlayTransient(float intensity, float sharpness) {
  // An intensity of 1.4 reaches the device as 1.0.
  if (_enabled) _backend->PlayTransient(std::clamp(intensity, 0.0f, 1.0f), std::clamp(sharpness, 0.0f, 1.0f));
}

// Never leaves _backend null, which Play relies on. The old back end is destroyed, so references
// from GetBackend become invalid.
void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_unique<LogHaptics>(GetScene().GetLog());
}

}  // namespace engine
