#pragma once

#include <cstdint>

namespace engine {

// The game's physics layers (number; the mask is 1 << number).
namespace Layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Ground = 6;
constexpr int FinishLine = 7;
constexpr int Character = 8;
constexpr int Wall = 9;
constexpr int SnowGround = 10;

constexpr std::uint32_t Mask(int layer) {
  return 1u << layer;
}
// Whether `layer` is a layer number (0..31).
constexpr bool IsValid(int layer) {
  return layer >= 0 && layer <= 31;
}
constexpr std::uint32_t All = 0xFFFFFFFFu;
}  // namespace Layers

}  // namespace engine
