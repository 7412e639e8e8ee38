#pragma once

// The kinds of collectable resource a HUD counter can show.
enum class ScoreType {
  Coin = 0,
  Money = 1,
  Gem = 2,
  Wood = 3,
  Heart = 4,
};
