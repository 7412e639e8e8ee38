#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"

class PenguinCharacter;

// The scene's list of racing penguins (the player first, then up to three bots) and
// the pool of bot names, shuffled anew for every level.
class PlayersManager : public Singleton<PlayersManager> {
 public:
  // Most bots a race holds.
  static constexpr int MaxBots = 3;

  void SetPenguins(std::vector<engine::Ref<PenguinCharacter>> penguins) { _penguinPlayers = std::move(penguins); }
  void SetBotNamePool(std::vector<std::string> names) { _botNames = std::move(names); }

  // Entry 0 of the list: the player's penguin.
  PenguinCharacter* PlayerPenguin() const;
  const std::vector<engine::Ref<PenguinCharacter>>& Penguins() const { return _penguinPlayers; }
  const std::vector<std::string>& GetBotNamePool() const { return _botNames; }

  // Gives every bot a different name from the pool, in a new random order.
  void SetBotNames();

  void Awake() override;

 private:
  std::vector<engine::Ref<PenguinCharacter>> _penguinPlayers;
  std::vector<std::string> _botNames;
  std::minstd_rand _rnd;
};
