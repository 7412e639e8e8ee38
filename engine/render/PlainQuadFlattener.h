#pragma once

#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/OverlayVertex.h"

namespace engine {

// Flattens plain-colour overlay quads drawn in order with alpha blending: where
// axis-aligned rectangles of one colour each overlap, the overlap is drawn once
// with the colour the blends in order make, and what each leaves uncovered keeps
// its own colour. The rectangles come out disjoint, so every pixel is blended
// once: a HUD panel under its bars' tracks, outlines and fills costs a software
// rasterizer the panel's pixels only, not those of every layer. The picture is the
// same up to the rounding of the blends in between (one unit in 255 at most).
//
// Any other triangle (turned quads, colour varying across it) is a barrier: the
// rectangles before it are written out, then it, then the flattening starts anew.
class PlainQuadFlattener {
 public:
  // Starts a new sequence; keeps the buffers' room.
  void Clear();
  // Adds triangles in drawing order.
  void Add(std::span<const OverlayVertex> vertices);
  // Appends everything added since Clear() to `out` as triangles and clears.
  void Finish(std::vector<OverlayVertex>& out);

  // Straight-alpha colour that one blend of gives the same as blending `under`, then
  // `over` (blend: source alpha and one minus it for colour, one and one minus
  // source alpha for alpha).
  static vec4 Compose(vec4 under, vec4 over);

 private:
  struct Piece {
    vec2 min;
    vec2 max;
    vec4 color;
  };
  void AddRect(vec2 min, vec2 max, vec4 color);
  void WritePieces(std::vector<OverlayVertex>& out);

  std::vector<Piece> _pieces;
  std::vector<Piece> _next;
  std::vector<Piece> _parts;
  std::vector<Piece> _split;
  std::vector<OverlayVertex> _out;
};

}  // namespace engine
