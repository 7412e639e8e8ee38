#include "engine/ui/TextLayout.h"

#include "engine/render/Font.h"

namespace engine {

void TextLayout::Layout(const Font& font, std::string_view text, float size, const Rect& rect,
                        HorizontalAlignment horizontal, VerticalAlignment vertical, float lineSpacing,
                        std::vector<PlacedGlyph>& out) {
  out.clear();
  const std::u32string codepoints = Font::DecodeUtf8(text);
  int lineCount = 1;
  for (char32_t c : codepoints) lineCount += c == U'\n' ? 1 : 0;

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
      baseline = rect.Center().y + blockHeight * 0.5f - ascent;
      break;
    case VerticalAlignment::Bottom:
      baseline = rect.min.y + blockHeight - ascent;
      break;
  }

  std::size_t lineStart = 0;
  while (lineStart <= codepoints.size()) {
    std::size_t lineEnd = codepoints.find(U'\n', lineStart);
    if (lineEnd == std::u32string::npos) lineEnd = codepoints.size();
    float width = 0.0f;
    for (std::size_t i = lineStart; i < lineEnd; ++i) {
      if (i > lineStart) width += font.Kerning(codepoints[i - 1], codepoints[i], size);
      width += font.Advance(codepoints[i], size);
    }
    float x = rect.min.x;
    if (horizontal == HorizontalAlignment::Center) x = rect.Center().x - width * 0.5f;
    if (horizontal == HorizontalAlignment::Right) x = rect.max.x - width;
    for (std::size_t i = lineStart; i < lineEnd; ++i) {
      if (i > lineStart) x += font.Kerning(codepoints[i - 1], codepoints[i], size);
      out.push_back({font.Resolve(codepoints[i]), {x, baseline}});
      x += font.Advance(codepoints[i], size);
    }
    baseline -= step;
    lineStart = lineEnd + 1;
  }
}

}  // namespace engine
