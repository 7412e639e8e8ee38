#pragma once

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Browser haptics: navigator.vibrate with a short pulse per pattern. A phone's
// vibration motor has no strength control, so the presets differ in length only;
// browsers without vibration (desktops, iOS Safari) play nothing.
class BrowserVibrationHaptics : public HapticsBackend {
 public:
  void Play(HapticPreset preset) override;
  void PlayTransient(float intensity, float sharpness) override;

  // Pulse length of a preset in milliseconds.
  static int Milliseconds(HapticPreset preset);
};

}  // namespace engine
