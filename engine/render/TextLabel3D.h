#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Font;

// A line of text drawn in the world at its object's position, centred, always
// facing the camera (name tags above penguins).
class TextLabel3D : public Renderer {
 public:
  // Height of a line of text, world units.
  float characterSize = 0.5f;
  // Largest height of a line on screen, as a fraction of the view's height (0: no
  // limit): a label close to the camera shrinks to it instead of filling the view.
  float maxScreenHeight = 0.0f;
  // Colour r, g, b, a in 0..1.
  vec4 color{1.0f};
  // The font; DejaVu Sans when none is set (loaded on first draw).
  std::shared_ptr<Font> font;

  // UTF-8 text; '\n' starts a new line.
  void SetText(std::string text) { _text = std::move(text); }
  const std::string& GetText() const { return _text; }

  // The factor on characterSize that the screen-height limit leaves for `view`
  // (1 when the label is within it or there is no limit).
  float ScreenLimitScale(const RenderView& view) const;
  void Render(const RenderView& view) override;
  int GetRenderQueue() const override { return 3000; }

 private:
  std::string _text;
  Mesh _mesh;
  bool _fontTried = false;
};

}  // namespace engine
