#pragma once

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Desktop haptics: rumble on the first attached game controller through SDL2.
// Opens the controller on the first pattern after one is plugged in and lets go
// of it when it is unplugged; without a controller patterns are dropped silently.
class SdlRumbleHaptics : public HapticsBackend {
 public:
  // Starts SDL's game-controller subsystem (stopped again by the destructor).
  SdlRumbleHaptics();
  ~SdlRumbleHaptics() override;
  SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
  SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

  void Play(HapticPreset preset) override;
  void PlayTransient(float intensity, float sharpness) override;

  // A controller is open and attached.
  bool HasController();

 private:
  // Motor strengths 0..1 (low: the heavy motor, high: the light one) for `milliseconds`.
  void Rumble(float low, float high, int milliseconds);

  // The open SDL_GameController (kept untyped so this header needs no SDL).
  void* _controller = nullptr;
  bool _subsystemStarted = false;
};

}  // namespace engine
