/*
 * Turns each haptic request into text, stored in play order and logged.
 */
#include "engine/haptics/LogHaptics.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

void LogHaptics::Play(HapticPreset preset) {
  _played.emplace_back(HapticPresetName(preset));
  _log.Info("Haptic: " + _played.back());
}

void LogHaptics::PlayTransient(float intensity, float sharpness) {
  char text[48];
  // snprintf cuts longer text to 47 characters plus the terminator, so the buffer cannot overflow.
  std::snprintf(text, sizeof(text), "transient %.2f %.2f", static_cast<double>(intensity),
                static_cast<double>(sharpness));
  _played.emplace_back(text);
  _log.Info("Haptic: " + _played.back());
}

}  // namespace engine
