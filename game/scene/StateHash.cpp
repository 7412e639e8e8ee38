/*
 * Every overload ends in the byte loop of the 32-bit Add, so the result depends on the order of
 * the calls.
 */
#include "game/scene/StateHash.h"

#include <cstdio>
#include <cstring>

void StateHash::Add(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    _hash ^= (value >> (8 * i)) & 0xffu;
    // The product wraps modulo 2^64, which unsigned arithmetic defines.
    _hash *= 1099511628211ull;
  }
}

void StateHash::Add(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Add(bits);
}

void StateHash::Add(engine::vec3 value) {
  Add(value.x);
  Add(value.y);
  Add(value.z);
}

void StateHash::Add(engine::quat value) {
  Add(value.x);
  Add(value.y);
  Add(value.z);
  Add(value.w);
}

std::string StateHash::Hex(std::uint64_t hash) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
