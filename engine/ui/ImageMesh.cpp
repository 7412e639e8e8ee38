/*
 * Turns a UI image into a triangle list, three vertices per triangle, appended to the caller's
 * vectors without clearing them. Build clamps the fill amount and emits a whole quad, a strip or a
 * pie slice through Builder, which derives texture coordinates from each vertex's place in the
 * rectangle, so a partial fill crops the texture instead of squeezing it. BuildSliced cuts
 * rectangle and texture separately into three columns and three rows and pairs them cell by cell.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Builder {
  // Held by reference, like `out`, so a Builder must not outlive the call that made it.
  const Rect& rect;
  vec4 uvRect;
  vec4 color;
  std::vector<OverlayVertex>& out;

  OverlayVertex Vertex(vec2 p) const {
    const vec2 size = rect.Size();
    // A rectangle with no width or height maps to the first texture edge on that axis instead of
    // dividing by zero.
    const vec2 t{size.x != 0.0f ? (p.x - rect.min.x) / size.x : 0.0f,
                 size.y != 0.0f ? (p.y - rect.min.y) / size.y : 0.0f};
    return {p, {uvRect.x + (uvRect.z - uvRect.x) * t.x, uvRect.y + (uvRect.w - uvRect.y) * t.y}, color};
  }
  void Triangle(vec2 a, vec2 b, vec2 c) const {
    out.push_back(Vertex(a));
    out.push_back(Vertex(b));
    out.push_back(Vertex(c));
  }
  void Quad(vec2 min, vec2 max) const {
    Triangle(min, {max.x, min.y}, max);
    Triangle(min, max, {min.x, max.y});
  }
};

// Where the ray from the rectangle's centre at `degrees` leaves the rectangle.
vec2 EdgePoint(const Rect& rect, float degrees) {
  const vec2 half = rect.Size() * 0.5f;
  const vec2 d{std::cos(degrees * Math::Deg2Rad), std::sin(degrees * Math::Deg2Rad)};
  // The ray reaches the nearer pair of edges first, so the smaller distance wins; an axis the ray
  // hardly moves along is left out to avoid a huge quotient. With half size (50, 25) at 45 degrees
  // the distances are 70.7 and 35.4, giving the point (25, 25) from the centre.
  float s = 1e30f;
  if (std::fabs(d.x) > 1e-6f) s = std::min(s, half.x / std::fabs(d.x));
  if (std::fabs(d.y) > 1e-6f) s = std::min(s, half.y / std::fabs(d.y));
  return rect.Center() + d * s;
}

void Radial(const Builder& b, float amount, int origin, bool clockwise) {
  const Rect& rect = b.rect;
  // Origin 0 starts at the bottom, 1 right, 2 top, 3 left; the double modulo also wraps negatives,
  // so -1 becomes 3.
  const float start = -90.0f + 90.0f * static_cast<float>(((origin % 4) + 4) % 4);
  const float sweep = 360.0f * amount;
  const float sign = clockwise ? -1.0f : 1.0f;
  // Outline of the slice: its start edge point, the corners inside the sweep in
  // order, its end edge point; then a fan from the centre.
  const vec2 half = rect.Size() * 0.5f;
  float cornerOffsets[4];
  int cornerCount = 0;
  for (vec2 corner : {vec2(half.x, half.y), vec2(-half.x, half.y), vec2(-half.x, -half.y), vec2(half.x, -half.y)}) {
    const float angle = std::atan2(corner.y, corner.x) * Math::Rad2Deg;
    // Degrees travelled from the start in the sweep's direction, brought into 0..360. From the
    // bottom of a square, counter-clockwise, the corners lie at 135, 225, 315 and 45; half a turn
    // keeps 135 and 45, which are stored as 45, 135.
    float offset = std::fmod(sign * (angle - start), 360.0f);
    if (offset < 0.0f) offset += 360.0f;
    // A corner exactly on the start or end is left out because EdgePoint already yields it there;
    // keeping it would add an empty triangle.
    if (!(offset > 0.0f && offset < sweep)) continue;
    // Insertion keeps the (at most four) corners in sweep order.
    int i = cornerCount++;
    for (; i > 0 && cornerOffsets[i - 1] > offset; --i) cornerOffsets[i] = cornerOffsets[i - 1];
    cornerOffsets[i] = offset;
  }
  const vec2 centre = rect.Center();
  vec2 previous = EdgePoint(rect, start);
  // One triangle more than there are corners: the last step closes the slice at the sweep's end.
  for (int i = 0; i <= cornerCount; ++i) {
    const float offset = i < cornerCount ? cornerOffsets[i] : sweep;
    const vec2 next = EdgePoint(rect, start + sign * offset);
    b.Triangle(centre, previous, next);
    previous = next;
  }
}

}  // namespace

void ImageMesh::Build(const Rect& rect, vec4 uvRect, vec4 color, ImageFillMethod method, float amount, int origin,
                      bool clockwise, std::vector<OverlayVertex>& out) {
  const Builder b{rect, uvRect, color, out};
  amount = std::clamp(amount, 0.0f, 1.0f);
  // A full amount takes the plain quad for every method, so Radial only sees sweeps strictly
  // between 0 and 360 degrees.
  if (method == ImageFillMethod::None || amount >= 1.0f) return b.Quad(rect.min, rect.max);
  if (amount <= 0.0f) return;
  switch (method) {
    case ImageFillMethod::Horizontal: {
      const float w = rect.Width() * amount;
      // Origin 1 anchors the strip at the max edge, any other value at the min edge. A width of
      // 200 at 0.25 keeps 50 units there.
      if (origin == 1) return b.Quad({rect.max.x - w, rect.min.y}, rect.max);
      return b.Quad(rect.min, {rect.min.x + w, rect.max.y});
    }
    case ImageFillMethod::Vertical: {
      const float h = rect.Height() * amount;
      if (origin == 1) return b.Quad({rect.min.x, rect.max.y - h}, rect.max);
      return b.Quad(rect.min, {rect.max.x, rect.min.y + h});
    }
    case ImageFillMethod::Radial360:
      return Radial(b, amount, origin, clockwise);
    case ImageFillMethod::None:
      break;
  }
}

void ImageMesh::BuildSliced(const Rect& rect, vec4 uvRect, vec4 border, vec4 uvBorder, vec4 color,
                            std::vector<OverlayVertex>& out) {
  // With no plain centre and negative `plainFrom`, nothing is routed to `plainOut`, so `out` can
  // stand in for both.
  BuildSliced(rect, uvRect, border, uvBorder, color, false, vec4(-1.0f), out, out);
}

void ImageMesh::BuildSliced(const Rect& rect, vec4 uvRect, vec4 border, vec4 uvBorder, vec4 color, bool plainCentre,
                            vec4 plainFrom, std::vector<OverlayVertex>& out, std::vector<OverlayVertex>& plainOut) {
  // Opposite borders that do not fit shrink by the same factor.
  const vec2 size = rect.Size();
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each; the middle column is then empty
  // and skipped.
  const float sx = border.x + border.z > size.x && border.x + border.z > 0.0f ? size.x / (border.x + border.z) : 1.0f;
  const float sy = border.y + border.w > size.y && border.y + border.w > 0.0f ? size.y / (border.y + border.w) : 1.0f;
  const float xs[4] = {rect.min.x, rect.min.x + border.x * sx, rect.max.x - border.z * sx, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + border.y * sy, rect.max.y - border.w * sy, rect.max.y};
  // The texture borders are not shrunk with the others, so a squeezed border still shows its full
  // strip of the texture.
  const float us[4] = {uvRect.x, uvRect.x + uvBorder.x, uvRect.z - uvBorder.z, uvRect.z};
  const float vs[4] = {uvRect.y, uvRect.y + uvBorder.y, uvRect.w - uvBorder.w, uvRect.w};
  // Corners (x0, y0) .. (x1, y1) with texture coordinates (u0, v0) .. (u1, v1).
  auto quad = [color](std::vector<OverlayVertex>& to, vec4 xy, vec4 uv) {
    // Also drops the empty outer part when a band is plain from 0, leaving only the inner part.
    if (xy.z <= xy.x || xy.w <= xy.y) return;
    const OverlayVertex bl{{xy.x, xy.y}, {uv.x, uv.y}, color};
    const OverlayVertex br{{xy.z, xy.y}, {uv.z, uv.y}, color};
    const OverlayVertex tr{{xy.z, xy.w}, {uv.z, uv.w}, color};
    const OverlayVertex tl{{xy.x, xy.w}, {uv.x, uv.w}, color};
    to.insert(to.end(), {bl, br, tr, bl, tr, tl});
  };
  auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      vec4 xy(xs[column], ys[row], xs[column + 1], ys[row + 1]);
      vec4 uv(us[column], vs[row], us[column + 1], vs[row + 1]);
      if (xy.z <= xy.x || xy.w <= xy.y) continue;
      if (row == 1 && column == 1) {
        quad(plainCentre ? plainOut : out, xy, uv);
        continue;
      }
      // A middle strip of a border band: textured from the outer edge to where it
      // turns plain white, plain from there to the centre.
      const int side = row == 1 ? (column == 0 ? 0 : 2) : column == 1 ? (row == 0 ? 1 : 3) : -1;
      const float from = side >= 0 ? plainFrom[side] : -1.0f;
      if (from < 0.0f || from >= 1.0f) {
        quad(out, xy, uv);
        continue;
      }
      vec4 outer = xy, outerUv = uv, inner = xy, innerUv = uv;
      switch (side) {
        case 0:  // left: the outer edge is at x0
          // Position and texture are cut at the same fraction, so the two parts meet without a
          // shift. A band from 0 to 20 with 0.25 is textured over 0..5 and plain over 5..20.
          outer.z = inner.x = mix(xy.x, xy.z, from);
          outerUv.z = innerUv.x = mix(uv.x, uv.z, from);
          break;
        case 2:  // right: the outer edge is at x1
          // Measured backwards from x1: a band from 80 to 100 with 0.25 is cut at 95.
          outer.x = inner.z = mix(xy.z, xy.x, from);
          outerUv.x = innerUv.z = mix(uv.z, uv.x, from);
          break;
        case 1:  // bottom
          outer.w = inner.y = mix(xy.y, xy.w, from);
          outerUv.w = innerUv.y = mix(uv.y, uv.w, from);
          break;
        default:  // top
          outer.y = inner.w = mix(xy.w, xy.y, from);
          outerUv.y = innerUv.w = mix(uv.w, uv.y, from);
          break;
      }
      quad(out, outer, outerUv);
      quad(plainOut, inner, innerUv);
    }
  }
}

}  // namespace engine
