#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's shared generator (one per scene). Its own arithmetic on top of
// mt19937, so a seed gives the same numbers on every platform.
class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : _engine(seed) {}

  void SetSeed(std::uint32_t seed) { _engine.seed(seed); }
  // Integer in [a, b); a when b <= a.
  int Range(int a, int b);
  // Float in [a, b], both ends possible.
  float Range(float a, float b);
  // Float in [0, 1], both ends possible.
  float Value();
  // The next raw 32-bit draw.
  std::uint32_t Next() { return static_cast<std::uint32_t>(_engine()); }

 private:
  std::mt19937 _engine;
};

}  // namespace engine
