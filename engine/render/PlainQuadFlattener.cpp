#include "engine/render/PlainQuadFlattener.h"

#include <algorithm>

namespace engine {

namespace {

bool Overlap(vec2 aMin, vec2 aMax, vec2 bMin, vec2 bMax) {
  // Rectangles that only touch share no pixel: the fill rule gives an edge's pixels to one side.
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

void PlainQuadFlattener::Clear() {
  _pieces.clear();
  _out.clear();
}

vec4 PlainQuadFlattener::Compose(vec4 under, vec4 over) {
  const float alpha = over.w + under.w * (1.0f - over.w);
  if (alpha <= 0.0f) return vec4(0.0f);
  const vec3 rgb = (vec3(over) * over.w + vec3(under) * under.w * (1.0f - over.w)) / alpha;
  return vec4(rgb, alpha);
}

void PlainQuadFlattener::Add(std::span<const OverlayVertex> vertices) {
  std::size_t i = 0;
  for (; i + 6 <= vertices.size(); i += 6) {
    // A quad as the overlay and the UI meshes write it: bottom-left, bottom-right,
    // top-right, bottom-left, top-right, top-left, one colour.
    const OverlayVertex* q = &vertices[i];
    const vec2 min = q[0].position, max = q[2].position;
    const bool rect = q[3].position == min && q[4].position == max && q[1].position == vec2(max.x, min.y) &&
                      q[5].position == vec2(min.x, max.y) && min.x < max.x && min.y < max.y;
    bool oneColor = true;
    for (int v = 1; v < 6; ++v) oneColor = oneColor && q[v].color == q[0].color;
    if (rect && oneColor) {
      AddRect(min, max, q[0].color);
    } else {
      WritePieces(_out);
      _out.insert(_out.end(), q, q + 6);
    }
  }
  if (i < vertices.size()) {
    WritePieces(_out);
    _out.insert(_out.end(), vertices.begin() + static_cast<std::ptrdiff_t>(i), vertices.end());
  }
}

void PlainQuadFlattener::AddRect(vec2 min, vec2 max, vec4 color) {
  if (color.w <= 0.0f) return;
  // What of the new rectangle no earlier piece covers yet.
  _parts.clear();
  _parts.push_back({min, max, color});
  _next.clear();
  for (const Piece& piece : _pieces) {
    if (!Overlap(piece.min, piece.max, min, max)) {
      _next.push_back(piece);
      continue;
    }
    // The piece outside the new rectangle keeps its colour (up to four bands round
    // the overlap); the overlap takes both, blended.
    const vec2 lo = glm::max(piece.min, min), hi = glm::min(piece.max, max);
    auto keep = [this, &piece](vec2 a, vec2 b) {
      if (a.x < b.x && a.y < b.y) _next.push_back({a, b, piece.color});
    };
    keep(piece.min, vec2(piece.max.x, lo.y));
    keep(vec2(piece.min.x, hi.y), piece.max);
    keep(vec2(piece.min.x, lo.y), vec2(lo.x, hi.y));
    keep(vec2(hi.x, lo.y), vec2(piece.max.x, hi.y));
    _next.push_back({lo, hi, Compose(piece.color, color)});
    // The overlap leaves the new rectangle's uncovered parts.
    _split.clear();
    for (const Piece& part : _parts) {
      if (!Overlap(part.min, part.max, piece.min, piece.max)) {
        _split.push_back(part);
        continue;
      }
      const vec2 a = glm::max(part.min, piece.min), b = glm::min(part.max, piece.max);
      auto rest = [this, &part](vec2 from, vec2 to) {
        if (from.x < to.x && from.y < to.y) _split.push_back({from, to, part.color});
      };
      rest(part.min, vec2(part.max.x, a.y));
      rest(vec2(part.min.x, b.y), part.max);
      rest(vec2(part.min.x, a.y), vec2(a.x, b.y));
      rest(vec2(b.x, a.y), vec2(part.max.x, b.y));
    }
    _parts.swap(_split);
  }
  _next.insert(_next.end(), _parts.begin(), _parts.end());
  _pieces.swap(_next);
}

void PlainQuadFlattener::WritePieces(std::vector<OverlayVertex>& out) {
  for (const Piece& piece : _pieces) {
    const OverlayVertex bl{piece.min, vec2(0.0f), piece.color};
    const OverlayVertex br{vec2(piece.max.x, piece.min.y), vec2(0.0f), piece.color};
    const OverlayVertex tr{piece.max, vec2(0.0f), piece.color};
    const OverlayVertex tl{vec2(piece.min.x, piece.max.y), vec2(0.0f), piece.color};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
  }
  _pieces.clear();
}

void PlainQuadFlattener::Finish(std::vector<OverlayVertex>& out) {
  WritePieces(_out);
  out.insert(out.end(), _out.begin(), _out.end());
  Clear();
}

}  // namespace engine
