#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture2D;
}

// Level mask pictures made from a list of ice stretches: 96 x 256 texels, snow
// opaque black, ice opaque pure blue (the paint masks' convention). The level
// mask tool writes them as PNG files; scenes built in code use them directly.
class LevelMaskPattern {
 public:
  // A stretch of ice: texture u from..to across the road (0 left edge, 1 right
  // edge), v from..to along the segment (0 its start, 1 its end).
  struct IceStretch {
    float uFrom = 0.0f;
    float uTo = 1.0f;
    float vFrom = 0.0f;
    float vTo = 1.0f;
  };

  // RGBA bytes row by row from the bottom row (v = 0). A texel is ice when its
  // centre lies inside any stretch.
  static std::vector<std::uint8_t> Pixels(std::span<const IceStretch> stretches);
  // The same picture as a texture.
  static std::shared_ptr<engine::Texture2D> Texture(std::span<const IceStretch> stretches);
  // Reads "uFrom,uTo,vFrom,vTo" (four numbers 0..1, each from below its to);
  // false with `error` set otherwise.
  static bool Parse(std::string_view text, IceStretch& stretch, std::string& error);
};
