#pragma once

#include <vector>

#include "engine/render/OverlayRenderer.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Graphic;
class Image;
class TextLabel;

// Draws UI graphics through the OverlayRenderer: images as (filled) rectangles,
// text labels as glyph quads from the font's atlas at the on-screen pixel size.
// Widget state reaches the picture only as the tint of a Selectable's target
// graphic. Keeps its vertex buffers between frames.
class UiRenderer {
 public:
  // Queues `graphics` back to front (UiSystem::CollectGraphics order).
  void Draw(OverlayRenderer& overlay, const std::vector<Graphic*>& graphics);

 private:
  void DrawImage(OverlayRenderer& overlay, Image& image, vec4 color);
  void DrawText(OverlayRenderer& overlay, TextLabel& label, vec4 color);
  static void ToScreen(std::vector<OverlayVertex>& vertices, const glm::mat4& localToScreen);

  std::vector<OverlayVertex> _vertices;
  // The plain colour parts of a sliced image.
  std::vector<OverlayVertex> _plain;
  std::vector<PlacedGlyph> _glyphs;
};

}  // namespace engine
