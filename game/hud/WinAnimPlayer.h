#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

// Starts and stops the finish celebration's particle effects (three slots). Called
// from scene bindings.
class WinAnimPlayer : public engine::Component {
 public:
  // The effects, in order (set in the scene; empty slots are skipped).
  void SetSources(std::vector<engine::Ref<engine::ParticleSystem>> sources) { _threeSources = std::move(sources); }

  // Starts every effect with its child effects.
  void Play();
  // Stops emitting; particles already out live on.
  void Stop();

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _threeSources{3};
};
