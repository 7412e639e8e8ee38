#pragma once

#include <string>
#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

class Log;

// Haptics without a device (headless runs, tests): every pattern becomes an info
// line in the log ("Haptic: medium impact") and is kept in order for tests to read.
class LogHaptics : public HapticsBackend {
 public:
  explicit LogHaptics(Log& log) : _log(log) {}

  void Play(HapticPreset preset) override;
  void PlayTransient(float intensity, float sharpness) override;

  // What was played, oldest first ("medium impact", "transient 0.50 0.25").
  const std::vector<std::string>& GetPlayed() const { return _played; }

 private:
  Log& _log;
  std::vector<std::string> _played;
};

}  // namespace engine
