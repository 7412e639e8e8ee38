#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

// Font face of a TextLabel: DejaVu Sans or DejaVu Sans Bold.
enum class FontStyle { Normal, Bold };
enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// Text in the overlay, laid out inside its RectTransform: lines split at '\n'
// (no wrapping; text may run past the rectangle), aligned left/centre/right and
// top/middle/bottom, in UTF-8.
class TextLabel : public Graphic {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // Em size in canvas units.
  float GetFontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  FontStyle GetFontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style) { _fontStyle = style; }
  HorizontalAlignment GetHorizontalAlignment() const { return _horizontal; }
  void SetHorizontalAlignment(HorizontalAlignment alignment) { _horizontal = alignment; }
  VerticalAlignment GetVerticalAlignment() const { return _vertical; }
  void SetVerticalAlignment(VerticalAlignment alignment) { _vertical = alignment; }
  // Factor on the font's line height between baselines.
  float GetLineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

  // The font used: one set here, else the scene's UI font of the style (nullptr
  // when no font file could be loaded: the text is then kept but not drawn).
  std::shared_ptr<const Font> GetFont() const;
  void SetFont(std::shared_ptr<const Font> font) { _font = std::move(font); }

  // Width of the widest line in canvas units.
  float GetPreferredWidth() const;
  // Height of all lines in canvas units (ascent of the first to descent of the last).
  float GetPreferredHeight() const;

 private:
  std::string _text;
  float _fontSize = 48.0f;
  FontStyle _fontStyle = FontStyle::Normal;
  HorizontalAlignment _horizontal = HorizontalAlignment::Center;
  VerticalAlignment _vertical = VerticalAlignment::Middle;
  float _lineSpacing = 1.0f;
  std::shared_ptr<const Font> _font;
};

}  // namespace engine
