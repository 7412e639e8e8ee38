#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/penguin/PenguinParts.h"

class PenguinCharacter;

// Hashes the race's state once each simulated second, after every other per-frame
// step of the frame in which game time reaches the next whole second: for each
// racer in the players list's order (the player, then the bots) its position,
// rotation, velocity and angular velocity, road percent, on-ice flag, jumper state,
// stun and live place, then the race's frame, level, started flag and finish order.
// Two runs that hash alike every second played the same race (as far as 64 bits
// tell). It sits last in the scene, so its after-update step sees everything.
class RaceStateHasher : public engine::Component {
 public:
  // A second's hash: the second (1, 2, ...), the frame it was taken on and the hash.
  engine::Event<int, int, std::uint64_t> HashEvent;

  // The racers, in the players list's order, with their parts.
  void SetRacers(std::vector<PenguinParts> parts, std::vector<engine::Ref<PenguinCharacter>> characters);

  // The hash of the state as it is now.
  std::uint64_t Hash() const;

  void LateUpdate() override;

 private:
  std::vector<PenguinParts> _parts;
  std::vector<engine::Ref<PenguinCharacter>> _characters;
  int _nextSecond = 1;
};
