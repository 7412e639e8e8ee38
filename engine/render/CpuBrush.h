#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/TextureSpaceTriangles.h"

namespace engine {

struct CpuTexels;

// One stroke of the CPU stroke program: the line a .. a + ab, the brush shape and
// the colour it paints, and the painting of the texels of one row of a triangle.
struct CpuBrush {
  // Where the texels painted lie.
  struct Painted {
    int minX, minY, maxX, maxY;
    void Add(int x, int y) {
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  };

  vec3 a, ab;
  vec4 color;
  float radius, inner, strength, abLength2, radius2;
  // A sphere holding every world point whose texel the brush can change: the
  // line's middle, and its half length plus the radius plus room for the float
  // rounding of the distance (see the stroke program's row spans). Only when
  // `bounded` (finite values, for which a texel beyond the radius gets exactly nothing).
  bool bounded;
  glm::dvec3 middle;
  double bound;
  // With every colour channel exactly 0 or 1, a texel that already holds the
  // colour's bytes (`colorBytes`, in memory order) keeps them whatever the amount
  // (0 mixes to exactly 0; a mix of 1 and 255 / 255 clamps and rounds back to 255),
  // so such texels are passed over without working out their distance. Set by SetColor.
  bool colorSettles = false;
  std::uint32_t colorBytes = 0;

  // Sets `color`, `colorSettles` and `colorBytes`.
  void SetColor(vec4 c);
  // True when the texel at `texel` keeps its bytes under this brush.
  bool Settled(const std::uint8_t* texel) const {
    if (!colorSettles) return false;
    std::uint32_t bytes;
    std::memcpy(&bytes, texel, sizeof bytes);
    return bytes == colorBytes;
  }

  float Distance2(vec3 p) const {
    const float t = abLength2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / abLength2, 0.0f, 1.0f) : 0.0f;
    const vec3 off = p - (a + ab * t);
    return glm::dot(off, off);
  }
  float Amount(float d2) const { return strength * (1.0f - SmoothStep(inner, radius, std::sqrt(d2))); }
  vec3 At(const TextureSpaceTriangle& t, float b0, float b1, float b2) const {
    return t.world[0] * b0 + t.world[1] * b1 + t.world[2] * b2;
  }

  // Moves the texels of columns from .. to of row y, all covered by the triangle,
  // that the brush reaches from their own value toward the colour (the target is
  // its own previous mask), one texel at a time.
  void PaintRow(const TextureSpaceTriangle& t, CpuTexels& target, int y, int from, int to, Painted& painted) const;
  // Columns from .. to of row y.
  struct Row {
    int y, from, to;
  };
  // PaintRow for `count` rows of one triangle, in their order, four texels at a time
  // where the processor has a 4-lane float unit, with the same results (what stays
  // the same from row to row is set up once); one at a time elsewhere (the browser build).
  void PaintRowsFourWide(const TextureSpaceTriangle& t, CpuTexels& target, const Row* rows, int count,
                         Painted& painted) const;

 private:
  static float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  }
};

}  // namespace engine
