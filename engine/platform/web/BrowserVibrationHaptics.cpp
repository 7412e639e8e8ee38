#include "engine/platform/web/BrowserVibrationHaptics.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// clang-format off
EM_JS(void, penguin_vibrate, (int milliseconds), {
  if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

namespace engine {

int BrowserVibrationHaptics::Milliseconds(HapticPreset preset) {
  // Rigid is the sharpest tap, soft the longest, dullest one.
  switch (preset) {
    case HapticPreset::LightImpact:
      return 15;
    case HapticPreset::MediumImpact:
      return 25;
    case HapticPreset::RigidImpact:
      return 10;
    case HapticPreset::SoftImpact:
      return 40;
  }
  return 20;
}

void BrowserVibrationHaptics::Play(HapticPreset preset) {
  penguin_vibrate(Milliseconds(preset));
}

void BrowserVibrationHaptics::PlayTransient(float intensity, float sharpness) {
  // Strong, dull pulses last longer; sharp ones are cut short.
  const float length =
      8.0f + 32.0f * std::clamp(intensity, 0.0f, 1.0f) * (1.0f - 0.5f * std::clamp(sharpness, 0.0f, 1.0f));
  penguin_vibrate(static_cast<int>(length));
}

}  // namespace engine
