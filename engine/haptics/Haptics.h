#pragma once

#include <memory>

#include "engine/haptics/HapticsBackend.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

// The scene's haptics: the global on/off switch and the device that plays
// patterns (scene.GetSystem<Haptics>()). Starts enabled with the log back end; the
// app swaps in the desktop back end when it runs in a window. While switched off,
// requests are dropped here and the device plays nothing.
class Haptics : public SceneSystem {
 public:
  explicit Haptics(Scene& scene);
  ~Haptics() override;

  // The global switch.
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  // Plays a preset when enabled.
  void Play(HapticPreset preset);
  // Plays a pulse (intensity and sharpness 0..1, clamped) when enabled.
  void PlayTransient(float intensity, float sharpness);

  // Replaces the device; nullptr puts the log back end back.
  void SetBackend(std::unique_ptr<HapticsBackend> backend);
  HapticsBackend& GetBackend() { return *_backend; }

 private:
  std::unique_ptr<HapticsBackend> _backend;
  bool _enabled = true;
};

}  // namespace engine
