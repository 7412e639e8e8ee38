#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Font;
struct FontAtlas;

// A line of text drawn in the world at its object's position, centred, always
// facing the camera (name tags above penguins). Its mesh is laid out in the
// label's own plane and turned to the camera when drawn, so it is rebuilt only
// when the text, font, size or colour changes.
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
  // Lays the glyphs out in the label's plane (x right, y up, world units).
  void BuildMesh(const FontAtlas& atlas);

  std::string _text;
  Mesh _mesh;
  bool _fontTried = false;
  // What the mesh was built from.
  std::string _builtText;
  const Font* _builtFont = nullptr;
  const FontAtlas* _builtAtlas = nullptr;
  float _builtSize = 0.0f;
  vec4 _builtColor{-1.0f};
  std::u32string _decoded;
};

}  // namespace engine
