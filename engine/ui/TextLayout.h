#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class Font;

// One glyph placed by TextLayout: the code point drawn (after Font::Resolve) and
// its pen position on the baseline.
struct PlacedGlyph {
  char32_t codepoint = 0;
  vec2 pen{0.0f};
};

// Places the glyphs of a text inside a rectangle: lines split at '\n', each line
// aligned horizontally by its measured width, the block of lines aligned
// vertically from the first line's ascent to the last line's descent.
class TextLayout {
 public:
  // Appends the glyphs of UTF-8 `text` at em size `size` to `out` (cleared first).
  static void Layout(const Font& font, std::string_view text, float size, const Rect& rect,
                     HorizontalAlignment horizontal, VerticalAlignment vertical, float lineSpacing,
                     std::vector<PlacedGlyph>& out);
};

}  // namespace engine
