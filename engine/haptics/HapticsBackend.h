#pragma once

namespace engine {

// The haptic patterns every back end can play (the common phone presets).
enum class HapticPreset { LightImpact, MediumImpact, RigidImpact, SoftImpact };

// Lower-case name of a preset ("medium impact"), for logs.
const char* HapticPresetName(HapticPreset preset);

// The seam a haptics device plugs into: the log back end (headless runs and tests),
// SDL game-controller rumble on the desktop (engine/platform), and a browser
// vibration back end later. Called on the main thread only.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // Plays one preset pattern now.
  virtual void Play(HapticPreset preset) = 0;
  // Plays one short pulse: intensity and sharpness 0..1.
  virtual void PlayTransient(float intensity, float sharpness) = 0;
};

}  // namespace engine
