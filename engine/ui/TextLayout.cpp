/*
 * Turns a text into pen positions: the first baseline comes from the vertical alignment and the
 * height of the whole block, then each line starts at an x from its own measured width and the
 * baseline drops by one step, y pointing up.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/Font.h"

namespace engine {

void TextLayout::Layout(const Font& font, std::string_view text, float size, const Rect& rect,
                        HorizontalAlignment horizontal, VerticalAlignment vertical, float lineSpacing,
                        std::vector<PlacedGlyph>& out) {
  out.clear();
  int lineCount = 1;
  for (char c : text) lineCount += c == '\n' ? 1 : 0;

  const float ascent = font.Ascent(size);
  const float descent = font.Descent(size);
  const float step = font.LineHeight(size) * lineSpacing;
  const float blockHeight = step * static_cast<float>(lineCount - 1) + ascent - descent;
  float baseline = 0.0f;
  switch (vertical) {
    case VerticalAlignment::Top:
      baseline = rect.max.y - ascent;
      break;
    case VerticalAlignment::Middle:
      // One line with ascent 8 and descent -2 has height 10, so its baseline lies at centre + 5 -
      // 8, three units below the centre.
      baseline = rect.Center().y + blockHeight * 0.5f - ascent;
      break;
    case VerticalAlignment::Bottom:
      baseline = rect.min.y + blockHeight - ascent;
      break;
  }

  std::size_t lineStart = 0;
  // With `<=`, the empty line after a trailing '\n' gets its turn; the last line sets lineStart to
  // text.size() + 1, which ends the loop.
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    const float width = font.MeasureWidth(line, size);
    float x = rect.min.x;
    if (horizontal == HorizontalAlignment::Center) x = rect.Center().x - width * 0.5f;
    if (horizontal == HorizontalAlignment::Right) x = rect.max.x - width;
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t c = Font::NextCodepoint(line, i);
      if (previous != 0) x += font.Kerning(previous, c, size);
      out.push_back({font.Resolve(c), {x, baseline}});
      x += font.Advance(c, size);
      previous = c;
    }
    baseline -= step;
    lineStart = lineEnd + 1;
  }
}

}  // namespace engine
