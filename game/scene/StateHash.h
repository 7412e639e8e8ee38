#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Math.h"

// A 64-bit FNV-1a hash over values fed in a fixed order. Floats go in as their raw
// bits (so -0 and 0 differ and nothing is rounded), integers as four little-endian
// bytes, so the same values give the same hash on every platform.
class StateHash {
 public:
  void Add(std::uint32_t value);
  void Add(int value) { Add(static_cast<std::uint32_t>(value)); }
  void Add(bool value) { Add(value ? 1u : 0u); }
  void Add(float value);
  void Add(engine::vec3 value);
  void Add(engine::quat value);

  std::uint64_t Value() const { return _hash; }
  // The value as 16 lower-case hex digits.
  static std::string Hex(std::uint64_t hash);

 private:
  std::uint64_t _hash = 14695981039346656037ull;
};
