/*
 * Plays haptics as rumble on the first game controller that opens. Presets and transients both end
 * in Rumble, which checks the controller each time, so one may be plugged in or removed during
 * play. Without a controller the calls do nothing.
 */
#include "engine/platform/SdlRumbleHaptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlRumbleHaptics::SdlRumbleHaptics() {
  // Remembered because SDL counts subsystem starts, and the destructor must undo only one that
  // succeeded.
  _subsystemStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

namespace {
SDL_GameController* AsController(void* controller) {
  return static_cast<SDL_GameController*>(controller);
}
}  // namespace

SdlRumbleHaptics::~SdlRumbleHaptics() {
  // The controller is closed before its subsystem stops.
  if (_controller) SDL_GameControllerClose(AsController(_controller));
  if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumbleHaptics::HasController() {
  if (!_subsystemStarted) return false;
  // An unplugged controller is closed first, so the search below can pick another.
  if (_controller && !SDL_GameControllerGetAttached(AsController(_controller))) {
    SDL_GameControllerClose(AsController(_controller));
    _controller = nullptr;
  }
  if (!_controller) {
    // Controllers plugged in since the last look are only listed after an update.
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
      if (SDL_IsGameController(i)) _controller = SDL_GameControllerOpen(i);
  }
  return _controller != nullptr;
}

void SdlRumbleHaptics::Rumble(float low, float high, int milliseconds) {
  if (!HasController()) return;
  // Clamping comes before the cast, as a float outside the Uint16 range has no defined conversion;
  // 0.35 becomes 22937.
  const auto strength = [](float value) { return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f); };
  SDL_GameControllerRumble(AsController(_controller), strength(low), strength(high), static_cast<Uint32>(milliseconds));
}

void SdlRumbleHaptics::Play(HapticPreset preset) {
  // Short, distinct taps: rigid is sharp (light motor), soft is a dull thud (heavy motor).
  switch (preset) {
    case HapticPreset::LightImpact:
      return Rumble(0.1f, 0.35f, 40);
    case HapticPreset::MediumImpact:
      return Rumble(0.3f, 0.6f, 60);
    case HapticPreset::RigidImpact:
      return Rumble(0.15f, 1.0f, 35);
    case HapticPreset::SoftImpact:
      return Rumble(0.5f, 0.15f, 80);
  }
}

void SdlRumbleHaptics::PlayTransient(float intensity, float sharpness) {
  // Sharpness divides the intensity between the motors: 0.8 at sharpness 0.25 gives 0.6 low and
  // 0.2 high.
  Rumble(intensity * (1.0f - sharpness), intensity * sharpness, 30);
}

}  // namespace engine
