#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>

namespace engine {

// Visits the texels of a width x height target whose centres a triangle covers,
// as a GPU rasterizer does: corners p0, p1, p2 in texel units (x right, y up from
// the bottom row), either winding, and texels on an edge shared by two triangles
// drawn by exactly one of them (top-left rule). `visit(x, y, b0, b1, b2)` gets the
// texel and the barycentric weights of its centre. Only texels in columns
// clip.x .. clip.z - 1 and rows clip.y .. clip.w - 1 are visited.
template <class Visit>
void RasterizeTriangle(int width, int height, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::ivec4 clip,
                       Visit&& visit) {
  float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (!(std::fabs(area) > 1e-12f)) return;
  const bool swapped = area < 0.0f;
  if (swapped) {
    std::swap(p1, p2);
    area = -area;
  }
  const int x0 = std::max({0, clip.x, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}) - 0.5f))});
  const int y0 = std::max({0, clip.y, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}) - 0.5f))});
  const int x1 = std::min({width - 1, clip.z - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}) - 0.5f))});
  const int y1 = std::min({height - 1, clip.w - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}) - 0.5f))});
  if (x0 > x1 || y0 > y1) return;
  // Edge a -> b of a counter-clockwise triangle: positive inside. A texel exactly
  // on an edge belongs to the triangle when the edge is a top or a left one.
  struct Edge {
    float dx, dy, ax, ay;
    bool topLeft;
    float At(float x, float y) const { return dx * (y - ay) - dy * (x - ax); }
    bool Inside(float e) const { return e > 0.0f || (e == 0.0f && topLeft); }
  };
  auto makeEdge = [](glm::vec2 a, glm::vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return Edge{dx, dy, a.x, a.y, (dy == 0.0f && dx < 0.0f) || dy < 0.0f};
  };
  const Edge e0 = makeEdge(p1, p2), e1 = makeEdge(p2, p0), e2 = makeEdge(p0, p1);
  const float inverseArea = 1.0f / area;
  for (int y = y0; y <= y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      const float w0 = e0.At(cx, cy), w1 = e1.At(cx, cy), w2 = e2.At(cx, cy);
      if (!e0.Inside(w0) || !e1.Inside(w1) || !e2.Inside(w2)) continue;
      if (swapped)
        visit(x, y, w0 * inverseArea, w2 * inverseArea, w1 * inverseArea);
      else
        visit(x, y, w0 * inverseArea, w1 * inverseArea, w2 * inverseArea);
    }
  }
}

// The whole target.
template <class Visit>
void RasterizeTriangle(int width, int height, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, Visit&& visit) {
  RasterizeTriangle(width, height, p0, p1, p2, glm::ivec4(0, 0, width, height), visit);
}

}  // namespace engine
