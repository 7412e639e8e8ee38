/*
 * Seeds a private generator from the scene's random source in Awake, then uses it to deal bot
 * names. The generator runs on between calls, so each SetBotNames call draws new sort keys.
 */
#include "game/flow/PlayersManager.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/Scene.h"
#include "game/penguin/PenguinCharacter.h"

void PlayersManager::Awake() {
  Singleton<PlayersManager>::Awake();
  const int seed = GetScene().GetRandom().Range(0, 100);
  _rnd.seed(static_cast<std::minstd_rand::result_type>(seed));
}

PenguinCharacter* PlayersManager::PlayerPenguin() const {
  return _penguinPlayers.empty() ? nullptr : _penguinPlayers.front().Get();
}

void PlayersManager::SetBotNames() {
  // One sort key per name, drawn in list order; equal keys keep the list order.
  std::vector<std::pair<std::uint32_t, std::size_t>> keyed;
  keyed.reserve(_botNames.size());
  for (std::size_t i = 0; i < _botNames.size(); ++i) keyed.emplace_back(static_cast<std::uint32_t>(_rnd()), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::size_t kept = std::min<std::size_t>(keyed.size(), MaxBots);
  // Starts at 1 to leave the player's name alone. Bot i takes shuffled entry i - 1; with two names
  // in the pool, a third bot keeps the name it had.
  for (std::size_t i = 1; i < _penguinPlayers.size(); ++i) {
    if (i - 1 >= kept || !_penguinPlayers[i]) continue;
    _penguinPlayers[i]->SetName(_botNames[keyed[i - 1].second]);
  }
}
