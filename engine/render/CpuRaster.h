#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>

namespace engine {

// Edge a -> b of a counter-clockwise triangle in texel units: positive inside. A
// texel centre exactly on an edge belongs to the triangle when the edge is a top or
// a left one, so that of two triangles sharing the edge exactly one draws it.
struct RasterEdge {
  float dx, dy, ax, ay;
  bool topLeft;
  // dx / dy (0 when dy is 0), for the estimate of where a row crosses the edge.
  double slope;

  static RasterEdge Between(glm::vec2 a, glm::vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const double slope = dy != 0.0f ? static_cast<double>(dx) / static_cast<double>(dy) : 0.0;
    return RasterEdge{dx, dy, a.x, a.y, (dy == 0.0f && dx < 0.0f) || dy < 0.0f, slope};
  }
  float At(float x, float y) const { return dx * (y - ay) - dy * (x - ax); }
  bool Inside(float e) const { return e > 0.0f || (e == 0.0f && topLeft); }
};

// What rasterizing one triangle into a width x height target needs, worked out
// once: its edges in counter-clockwise order, 1 / its doubled area, and the texels
// whose centres its box can reach (columns x0 .. x1, rows y0 .. y1, inside the
// target). The edge values at a texel centre, times inverseArea, are its
// barycentric weights; `swapped` says that the second and third come out
// exchanged (the corners were clockwise).
struct RasterTriangle {
  RasterEdge edges[3];
  float inverseArea = 0.0f;
  bool swapped = false;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

  // False for a triangle of no area, which covers no texel.
  bool Set(int width, int height, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (!(std::fabs(area) > 1e-12f)) return false;
    swapped = area < 0.0f;
    if (swapped) {
      std::swap(p1, p2);
      area = -area;
    }
    x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}) - 0.5f)));
    y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}) - 0.5f)));
    x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}) - 0.5f)));
    y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}) - 0.5f)));
    edges[0] = RasterEdge::Between(p1, p2);
    edges[1] = RasterEdge::Between(p2, p0);
    edges[2] = RasterEdge::Between(p0, p1);
    inverseArea = 1.0f / area;
    return true;
  }

  // Narrows from .. to to the columns of row y whose centres the triangle covers;
  // false when none. Along a row each edge value only grows or only shrinks (the
  // float operations are monotonic), so the texels inside an edge are a run from
  // one end, found from an estimate of the crossing with a step or two of exact tests.
  bool CoveredColumns(int y, int& from, int& to) const {
    from = std::max(from, x0);
    to = std::min(to, x1);
    const float cy = static_cast<float>(y) + 0.5f;
    for (int i = 0; i < 3 && from <= to; ++i) {
      const RasterEdge& e = edges[i];
      auto inside = [&](int x) { return e.Inside(e.At(static_cast<float>(x) + 0.5f, cy)); };
      if (e.dy == 0.0f) {
        if (!inside(from)) return false;
        continue;
      }
      // The value is 0 near x + 0.5 = ax + dx (cy - ay) / dy; the steps below find
      // the exact end from any estimate.
      const double cross = static_cast<double>(e.ax) - 0.5 + (static_cast<double>(cy) - e.ay) * e.slope;
      int x = !(cross >= from - 1) ? from - 1 : !(cross <= to) ? to : static_cast<int>(std::floor(cross));
      if (e.dy > 0.0f) {
        // Inside up to some column: x ends as the last column inside.
        while (x < to && inside(x + 1)) ++x;
        while (x >= from && !inside(x)) --x;
        to = x;
      } else {
        // Inside from some column on: x ends as the first column inside.
        ++x;
        while (x > from && inside(x - 1)) --x;
        while (x <= to && !inside(x)) ++x;
        from = x;
      }
    }
    return from <= to;
  }

  // Calls `visit(x, y, b0, b1, b2)` for each texel of columns fromX .. toX in row y
  // whose centre the triangle covers, with the barycentric weights of that centre
  // in the corners' given order.
  template <class Visit>
  void VisitRow(int y, int fromX, int toX, Visit&& visit) const {
    if (CoveredColumns(y, fromX, toX)) VisitCovered(y, fromX, toX, visit);
  }
  // VisitRow for columns the triangle covers (see CoveredColumns).
  template <class Visit>
  void VisitCovered(int y, int fromX, int toX, Visit&& visit) const {
    const float cy = static_cast<float>(y) + 0.5f;
    for (int x = fromX; x <= toX; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      const float w0 = edges[0].At(cx, cy), w1 = edges[1].At(cx, cy), w2 = edges[2].At(cx, cy);
      if (swapped)
        visit(x, y, w0 * inverseArea, w2 * inverseArea, w1 * inverseArea);
      else
        visit(x, y, w0 * inverseArea, w1 * inverseArea, w2 * inverseArea);
    }
  }
};

// Visits the texels of a width x height target whose centres a triangle covers,
// as a GPU rasterizer does: corners p0, p1, p2 in texel units (x right, y up from
// the bottom row), either winding, and texels on an edge shared by two triangles
// drawn by exactly one of them (top-left rule). `visit(x, y, b0, b1, b2)` gets the
// texel and the barycentric weights of its centre. Only texels in columns
// clip.x .. clip.z - 1 and rows clip.y .. clip.w - 1 are visited.
template <class Visit>
void RasterizeTriangle(int width, int height, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::ivec4 clip,
                       Visit&& visit) {
  RasterTriangle triangle;
  if (!triangle.Set(width, height, p0, p1, p2)) return;
  const int y0 = std::max(triangle.y0, clip.y), y1 = std::min(triangle.y1, clip.w - 1);
  for (int y = y0; y <= y1; ++y) triangle.VisitRow(y, clip.x, clip.z - 1, visit);
}

// The whole target.
template <class Visit>
void RasterizeTriangle(int width, int height, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, Visit&& visit) {
  RasterizeTriangle(width, height, p0, p1, p2, glm::ivec4(0, 0, width, height), visit);
}

}  // namespace engine
