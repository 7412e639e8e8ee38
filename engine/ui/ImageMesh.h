#pragma once

#include <vector>

#include "engine/render/OverlayRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine {

// Triangles of an Image in its own rectangle's units: the whole rectangle, or
// the part its fill method and amount leave (a strip, or a pie slice clipped to
// the rectangle). Texture coordinates map the rectangle onto `uvRect`.
class ImageMesh {
 public:
  // Appends the triangles (three vertices each) to `out`; nothing for an empty fill.
  static void Build(const Rect& rect, vec4 uvRect, vec4 color, ImageFillMethod method, float amount, int origin,
                    bool clockwise, std::vector<OverlayVertex>& out);
  // Appends the nine quads of a sliced image: `border` (left, bottom, right, top) in
  // the rectangle's units, `uvBorder` the same edges in texture coordinates. Borders
  // wider than the rectangle shrink together so the opposite ones meet.
  static void BuildSliced(const Rect& rect, vec4 uvRect, vec4 border, vec4 uvBorder, vec4 color,
                          std::vector<OverlayVertex>& out);
  // The same nine slices, with the parts that show only opaque white texels put in
  // `plainOut` instead (drawn as plain colour, untextured): the centre when
  // `plainCentre`, and of each border band (left, bottom, right, top) the part past
  // `plainFrom` (0..1 of the band from the outer edge; negative: none).
  static void BuildSliced(const Rect& rect, vec4 uvRect, vec4 border, vec4 uvBorder, vec4 color, bool plainCentre,
                          vec4 plainFrom, std::vector<OverlayVertex>& out, std::vector<OverlayVertex>& plainOut);
};

}  // namespace engine
