#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Log;
class Texture2D;

// One glyph rasterised into a FontAtlas.
struct FontGlyph {
  // Bitmap box relative to the pen on the baseline, atlas pixels, y up.
  vec2 boxMin{0.0f};
  vec2 boxMax{0.0f};
  // Where the bitmap lies in the atlas texture: (u0, v0, u1, v1), bottom-left to top-right.
  vec4 uvRect{0.0f};
};

// Glyphs of one font rasterised at one pixel size into an alpha-only texture.
struct FontAtlas {
  // Em size the glyphs were rasterised at, pixels.
  int pixelSize = 0;
  std::shared_ptr<Texture2D> texture;
  std::unordered_map<char32_t, FontGlyph> glyphs;

  // The glyph of a supported code point (Font::Supports), else nullptr.
  const FontGlyph* Find(char32_t codepoint) const;
};

// A TrueType font (stb_truetype): metrics and text measuring at any size, and
// glyph atlases for drawing. Sizes are em sizes (the CSS font-size), in whatever
// unit the caller measures in (pixels, canvas units, world units); results come
// back in that unit. Covers Latin-1 and common punctuation (dashes, quotes,
// ellipsis, bullet, euro); other code points measure and draw as '?'.
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads a .ttf file; a missing or broken file logs one error naming it and gives nullptr.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, Log& log);
  // DejaVu Sans (or DejaVu Sans Bold) from the system's fonts folder.
  static std::filesystem::path DefaultPath(bool bold = false);

  // Distance from the baseline up to the top of the tallest glyphs at `size`.
  float Ascent(float size) const;
  // Distance from the baseline down to the lowest glyphs (a negative number).
  float Descent(float size) const;
  // Baseline-to-baseline distance of consecutive lines.
  float LineHeight(float size) const;
  // Pen advance of one code point at `size`, kerning not included.
  float Advance(char32_t codepoint, float size) const;
  // Kerning adjustment between two consecutive code points at `size` (usually <= 0).
  float Kerning(char32_t left, char32_t right, float size) const;
  // Width of the widest line of UTF-8 `text` ('\n' separates lines) at `size`:
  // advances plus kerning.
  float MeasureWidth(std::string_view text, float size) const;

  // True for code points the font draws itself; others are drawn as '?'.
  bool Supports(char32_t codepoint) const;
  // The code point actually measured and drawn for `codepoint`.
  char32_t Resolve(char32_t codepoint) const { return Supports(codepoint) ? codepoint : U'?'; }

  // Atlas of every supported glyph rasterised at `pixelSize` (clamped to 4..256),
  // built on first use and kept.
  const FontAtlas& GetAtlas(int pixelSize) const;

  // Decodes UTF-8; malformed bytes become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);
  // The code point starting at byte `index` of UTF-8 `text`; moves `index` past it.
  // A malformed byte gives U+FFFD and moves one byte.
  static char32_t NextCodepoint(std::string_view text, std::size_t& index);

 private:
  struct Data;
  explicit Font(std::unique_ptr<Data> data);

  std::unique_ptr<Data> _data;
};

}  // namespace engine
