#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/penguin/PenguinParts.h"

namespace engine {
class Scene;
class Toggle;
}  // namespace engine
class SoundManager;
class SoundSwitch;
class ButtonClickSounds;
class RaceSoundController;
class PenguinSoundController;

// Adds the game's sound to a built scene without touching what is there: the sound
// manager, click sounds for every button and switch, the race's music and sounds,
// the sounds of each penguin and, beside the haptics switch, the sound switch.
class RaceSounds {
 public:
  // Share of a bot's sounds against the player's, 0..1.
  static constexpr float BotVolume = 0.4f;

  struct Built {
    engine::Ref<SoundManager> sound;
    engine::Ref<ButtonClickSounds> clicks;
    engine::Ref<RaceSoundController> race;
    // Same order as the penguins given.
    std::vector<engine::Ref<PenguinSoundController>> penguins;
    engine::Ref<engine::Toggle> soundToggle;
  };

  // The sound manager and click sounds, and the sounds of `penguins` (the first is
  // the player's). Creation steps run when the scene starts (or at once in a started scene).
  static Built Add(engine::Scene& scene, const std::vector<PenguinParts>& penguins);
  // Puts the sound switch to the left of the haptics switch `hapticToggle`, same size and look.
  static engine::Ref<engine::Toggle> AddSoundSwitch(engine::Scene& scene, engine::Toggle& hapticToggle);
};
