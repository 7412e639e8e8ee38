#pragma once

#include "game/penguin/PenguinCharacter.h"

// The player's penguin. It adds nothing to the penguin character; the finish line
// tells it from a bot by this type.
class PlayerPenguin : public PenguinCharacter {
 public:
  PlayerPenguin() { type = PlayerType::Player; }
};
