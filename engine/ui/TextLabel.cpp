/*
 * Resolves a label's font and measures its text with it, giving zero sizes when no font is
 * available.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::shared_ptr<const Font> TextLabel::GetFont() const {
  if (_font) return _font;
  return GetScene().GetSystem<UiSystem>().GetFont(_fontStyle);
}

float TextLabel::GetPreferredWidth() const {
  auto font = GetFont();
  return font ? font->MeasureWidth(_text, _fontSize) : 0.0f;
}

float TextLabel::GetPreferredHeight() const {
  auto font = GetFont();
  if (!font || _text.empty()) return 0.0f;
  const int lines = 1 + static_cast<int>(std::count(_text.begin(), _text.end(), '\n'));
  // Three lines count two baseline steps, plus ascent minus descent once; a trailing '\n' counts
  // as one more, empty line.
  return font->LineHeight(_fontSize) * _lineSpacing * static_cast<float>(lines - 1) + font->Ascent(_fontSize) -
         font->Descent(_fontSize);
}

}  // namespace engine
