/*
 * Rasterises ice rectangles into RGBA bytes, which Texture uploads unchanged, and parses such a
 * rectangle from text.
 */
#include "game/paint/LevelMaskPattern.h"

#include <cstdlib>

#include "engine/render/Texture2D.h"
#include "game/paint/Paintable.h"

std::vector<std::uint8_t> LevelMaskPattern::Pixels(std::span<const IceStretch> stretches) {
  constexpr int width = Paintable::TEXTURE_WIDTH;
  constexpr int height = Paintable::TEXTURE_HEIGHT;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    // Sampling at texel centres decides the edges: vTo = 0.5 includes row 127 (127.5 / 256 =
    // 0.498) but not row 128 (0.502).
    const float v = (static_cast<float>(y) + 0.5f) / height;
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / width;
      bool ice = false;
      // Stretches may overlap, and an empty list leaves the whole picture snow.
      for (const IceStretch& s : stretches) ice = ice || (u >= s.uFrom && u <= s.uTo && v >= s.vFrom && v <= s.vTo);
      std::uint8_t* texel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      texel[2] = ice ? 255 : 0;
      texel[3] = 255;
    }
  }
  return pixels;
}

std::shared_ptr<engine::Texture2D> LevelMaskPattern::Texture(std::span<const IceStretch> stretches) {
  const std::vector<std::uint8_t> pixels = Pixels(stretches);
  return engine::Texture2D::FromPixels(Paintable::TEXTURE_WIDTH, Paintable::TEXTURE_HEIGHT,
                                       engine::TextureFormat::RGBA8, pixels);
}

bool LevelMaskPattern::Parse(std::string_view text, IceStretch& stretch, std::string& error) {
  float values[4] = {};
  // strtof needs a terminated string, which a string_view does not guarantee.
  const std::string copy(text);
  const char* cursor = copy.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    values[i] = std::strtof(cursor, &end);
    const bool last = i == 3;
    // Rejects a missing number, a wrong separator or trailing text; the negated range test also
    // catches NaN, which fails both comparisons.
    if (end == cursor || (last ? *end != '\0' : *end != ',') || !(values[i] >= 0.0f && values[i] <= 1.0f)) {
      error = "ice stretch \"" + copy + "\" is not four numbers 0..1 as uFrom,uTo,vFrom,vTo";
      return false;
    }
    cursor = last ? end : end + 1;
  }
  // Equal bounds are refused too, so "0,1,0.5,0.5" fails.
  if (values[0] >= values[1] || values[2] >= values[3]) {
    error = "ice stretch \"" + copy + "\" must have uFrom < uTo and vFrom < vTo";
    return false;
  }
  // Written only after every check, so a failed parse leaves the caller's stretch untouched.
  stretch = {values[0], values[1], values[2], values[3]};
  return true;
}
