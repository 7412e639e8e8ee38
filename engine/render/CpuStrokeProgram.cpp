#include "engine/render/CpuStrokeProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#include <emmintrin.h>
#endif

#include "engine/render/CpuSampler.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureSpaceTriangles.h"

namespace engine {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

bool Finite(vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One stroke: the line a .. a + ab, the brush shape and the colour it paints.
struct Brush {
  vec3 a, ab;
  vec4 color;
  float radius, inner, strength, abLength2, radius2;
  // A sphere holding every world point whose texel the brush can change: the
  // line's middle, and its half length plus the radius plus room for the float
  // rounding of the distance (see RowSpan). Only when `bounded` (finite values,
  // for which a texel beyond the radius gets exactly nothing).
  bool bounded;
  glm::dvec3 middle;
  double bound;

  float Distance2(vec3 p) const {
    const float t = abLength2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / abLength2, 0.0f, 1.0f) : 0.0f;
    const vec3 off = p - (a + ab * t);
    return glm::dot(off, off);
  }
  float Amount(float d2) const { return strength * (1.0f - SmoothStep(inner, radius, std::sqrt(d2))); }
  vec3 At(const TextureSpaceTriangle& t, float b0, float b1, float b2) const {
    return t.world[0] * b0 + t.world[1] * b1 + t.world[2] * b2;
  }
};

// The texels of a triangle (corners `world` in the world, `texel` in the target)
// that can lie within the brush's radius of its line: the triangle's plane maps
// affinely to texel space, and a point of the plane within the radius of the line
// lies within the radius of the line's projection into the plane, so its texel lies
// in the image of that projection grown by the image of a disc of that radius,
// which reaches radius x stretch along each texel axis. Empty (x >= z) for a
// triangle that spans no plane, where the caller keeps to the whole triangle.
glm::ivec4 ReachOnTriangle(const TextureSpaceTriangle& t, const Brush& brush) {
  if (!t.planeMapped) return glm::ivec4(0, 0, 0, 0);
  const vec2 ta = t.ToTexel(brush.a), tb = t.ToTexel(brush.a + brush.ab);
  const vec2 reach = brush.radius * t.stretch + 1.0f;
  const vec2 low = glm::min(ta, tb) - reach, high = glm::max(ta, tb) + reach;
  return glm::ivec4(static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
                    static_cast<int>(std::ceil(high.x)) + 1, static_cast<int>(std::ceil(high.y)) + 1);
}

// The columns of one row of a triangle whose texel the brush can change: those
// whose centre (exactly on the plane) lies within the brush's sphere grown by the
// triangle's interpolation error. A centre beyond that is more than the radius
// from the line also as the rasterizer interpolates it in float, so its distance
// squared is at least the radius squared and its brush amount exactly 0. One
// column more on each side covers the rounding of this double computation.
class RowSpan {
 public:
  RowSpan(const TextureSpaceTriangle& t, const Brush& brush) : _usable(brush.bounded && t.centresMapped), _triangle(t) {
    if (!_usable) return;
    const double bound = brush.bound + t.worldError;
    _toOrigin = t.origin - brush.middle;
    _columnLength2 = glm::dot(t.perColumn, t.perColumn);
    _bound2 = bound * bound;
    _usable = _columnLength2 > 0.0;
    _perColumnLength2 = _usable ? 1.0 / _columnLength2 : 0.0;
  }

  bool Usable() const { return _usable; }

  // Narrows from .. to to the columns of row y the brush can reach; false when none.
  bool Narrow(int y, int& from, int& to) const {
    const glm::dvec3 q = _toOrigin + (y + 0.5) * _triangle.perRow;
    const double h = glm::dot(q, _triangle.perColumn);
    const double disc = h * h - _columnLength2 * (glm::dot(q, q) - _bound2);
    if (!(disc >= 0.0)) return false;
    const double root = std::sqrt(disc);
    // Column x has its centre at x + 0.5.
    const double low = (-h - root) * _perColumnLength2 - 0.5, high = (-h + root) * _perColumnLength2 - 0.5;
    if (low > to || high < from) return false;
    if (low > from) from = std::max(from, static_cast<int>(std::floor(low)) - 1);
    if (high < to) to = std::min(to, static_cast<int>(std::ceil(high)) + 1);
    return from <= to;
  }

 private:
  bool _usable;
  const TextureSpaceTriangle& _triangle;
  glm::dvec3 _toOrigin{0.0};
  double _columnLength2 = 0.0;
  double _perColumnLength2 = 0.0;
  double _bound2 = 0.0;
};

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

// Moves texel (x, y) of the target, which the brush reaches by `amount` > 0, from
// its own value toward the colour.
void PaintTexel(const Brush& brush, CpuTexels& target, int x, int y, float amount, Painted& painted) {
  std::uint8_t* texel = target.At(x, y);
  // Equal to the target, the previous mask reads this very texel at its centre.
  const vec4 before = vec4(texel[0], texel[1], texel[2], texel[3]) * (1.0f / 255.0f);
  const vec4 result = glm::mix(before, brush.color, amount);
  for (int c = 0; c < 4; ++c) texel[c] = CpuSampler::ToByte(result[c]);
  painted.Add(x, y);
}

// Paints columns from .. to of row y, all covered by the triangle, skipping those
// the brush does not reach, one texel at a time.
void PaintRow(const TextureSpaceTriangle& t, const Brush& brush, CpuTexels& target, int y, int from, int to,
              Painted& painted) {
  t.raster.VisitCovered(y, from, to, [&](int x, int row, float b0, float b1, float b2) {
    const float d2 = brush.Distance2(brush.At(t, b0, b1, b2));
    // At the radius and beyond the brush adds nothing: such a texel keeps its value.
    if (d2 >= brush.radius2) return;
    const float amount = brush.Amount(d2);
    if (amount > 0.0f) PaintTexel(brush, target, x, row, amount, painted);
  });
}

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
// PaintTexel with the four channels in the lanes of one vector: the same
// operations per channel (glm::mix, then CpuSampler::ToByte's clamp, scale and
// truncation; a NaN becomes 0 as the scalar conversion makes it).
void PaintTexelLanes(__m128 color, CpuTexels& target, int x, int y, float amount, Painted& painted) {
  std::uint8_t* texel = target.At(x, y);
  std::int32_t bytes;
  std::memcpy(&bytes, texel, sizeof bytes);
  const __m128i none = _mm_setzero_si128();
  const __m128i channels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), none), none);
  const __m128 before = _mm_mul_ps(_mm_cvtepi32_ps(channels), _mm_set1_ps(1.0f / 255.0f));
  const __m128 result =
      _mm_add_ps(_mm_mul_ps(before, _mm_set1_ps(1.0f - amount)), _mm_mul_ps(color, _mm_set1_ps(amount)));
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 low = _mm_cmplt_ps(result, zero), high = _mm_cmplt_ps(one, result);
  const __m128 clamped = _mm_andnot_ps(low, _mm_or_ps(_mm_and_ps(high, one), _mm_andnot_ps(high, result)));
  const __m128i rounded = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
  bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(rounded, none), none));
  std::memcpy(texel, &bytes, sizeof bytes);
  painted.Add(x, y);
}

// PaintRow four texels at a time: lane by lane the very float operations of
// RasterTriangle::VisitCovered, Brush::At, Distance2 and Amount in the same order
// (no fused or reordered arithmetic), so every texel gets the same bits. The clamp
// is std::clamp's comparisons as selects and the skips are the negated tests, so a
// NaN goes the same way as in the scalar code.
void PaintRowLanes(const TextureSpaceTriangle& t, const Brush& brush, CpuTexels& target, int y, int from, int to,
                   Painted& painted) {
  const RasterTriangle& r = t.raster;
  const float cy = static_cast<float>(y) + 0.5f;
  const int second = r.swapped ? 2 : 1, third = r.swapped ? 1 : 2;
  __m128 rowTerm[3], dy[3], ax[3];
  for (int e = 0; e < 3; ++e) {
    rowTerm[e] = _mm_set1_ps(r.edges[e].dx * (cy - r.edges[e].ay));
    dy[e] = _mm_set1_ps(r.edges[e].dy);
    ax[e] = _mm_set1_ps(r.edges[e].ax);
  }
  const __m128 inverseArea = _mm_set1_ps(r.inverseArea);
  __m128 corner[3][3], a[3], ab[3];
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < 3; ++k) corner[k][c] = _mm_set1_ps(t.world[k][c]);
    a[c] = _mm_set1_ps(brush.a[c]);
    ab[c] = _mm_set1_ps(brush.ab[c]);
  }
  const bool alongLine = brush.abLength2 > 1e-8f;
  const __m128 abLength2 = _mm_set1_ps(brush.abLength2), radius2 = _mm_set1_ps(brush.radius2);
  const __m128 inner = _mm_set1_ps(brush.inner), width = _mm_set1_ps(brush.radius - brush.inner);
  const __m128 strength = _mm_set1_ps(brush.strength), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 two = _mm_set1_ps(2.0f), three = _mm_set1_ps(3.0f), half = _mm_set1_ps(0.5f);
  // std::clamp(v, 0, 1): below 0 gives 0, above 1 gives 1, anything else (NaN too) v.
  auto clamp01 = [&](__m128 v) {
    const __m128 low = _mm_cmplt_ps(v, zero), high = _mm_cmplt_ps(one, v);
    v = _mm_or_ps(_mm_and_ps(high, one), _mm_andnot_ps(high, v));
    return _mm_andnot_ps(low, v);
  };
  const __m128 color = _mm_setr_ps(brush.color.x, brush.color.y, brush.color.z, brush.color.w);
  alignas(16) float amounts[4];
  for (int x = from; x <= to; x += 4) {
    const __m128 cx = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), half);
    __m128 w[3];
    for (int e = 0; e < 3; ++e) w[e] = _mm_sub_ps(rowTerm[e], _mm_mul_ps(dy[e], _mm_sub_ps(cx, ax[e])));
    const __m128 b0 = _mm_mul_ps(w[0], inverseArea), b1 = _mm_mul_ps(w[second], inverseArea),
                 b2 = _mm_mul_ps(w[third], inverseArea);
    __m128 p[3];
    for (int c = 0; c < 3; ++c)
      p[c] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(corner[0][c], b0), _mm_mul_ps(corner[1][c], b1)),
                        _mm_mul_ps(corner[2][c], b2));
    __m128 along = zero;
    if (alongLine) {
      const __m128 dot =
          _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(p[0], a[0]), ab[0]), _mm_mul_ps(_mm_sub_ps(p[1], a[1]), ab[1])),
                     _mm_mul_ps(_mm_sub_ps(p[2], a[2]), ab[2]));
      along = clamp01(_mm_div_ps(dot, abLength2));
    }
    __m128 off[3];
    for (int c = 0; c < 3; ++c) off[c] = _mm_sub_ps(p[c], _mm_add_ps(a[c], _mm_mul_ps(ab[c], along)));
    const __m128 d2 =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(off[0], off[0]), _mm_mul_ps(off[1], off[1])), _mm_mul_ps(off[2], off[2]));
    // At the radius and beyond the brush adds nothing: such a texel keeps its value.
    int lanes = _mm_movemask_ps(_mm_cmpnge_ps(d2, radius2)) & ((1 << std::min(4, to - x + 1)) - 1);
    if (!lanes) continue;
    const __m128 s = clamp01(_mm_div_ps(_mm_sub_ps(_mm_sqrt_ps(d2), inner), width));
    const __m128 smooth = _mm_mul_ps(_mm_mul_ps(s, s), _mm_sub_ps(three, _mm_mul_ps(two, s)));
    const __m128 amount = _mm_mul_ps(strength, _mm_sub_ps(one, smooth));
    lanes &= _mm_movemask_ps(_mm_cmpnle_ps(amount, zero));
    _mm_store_ps(amounts, amount);
    for (int lane = 0; lane < 4; ++lane)
      if (lanes & (1 << lane)) PaintTexelLanes(color, target, x + lane, y, amounts[lane], painted);
  }
}
#else
// No vector unit: one texel at a time.
void PaintRowLanes(const TextureSpaceTriangle& t, const Brush& brush, CpuTexels& target, int y, int from, int to,
                   Painted& painted) {
  PaintRow(t, brush, target, y, from, to, painted);
}
#endif

// A stroke over a target equal to the previous mask: a texel the brush reaches
// moves from its own value toward the colour, every other keeps its value. Only
// the triangles and texels near the brush are visited.
void DrawOverItself(const CpuDraw& draw, const Brush& brush, const TextureSpaceTriangles& triangles, bool fourWide,
                    Painted& painted) {
  CpuTexels& target = draw.texels;
  // The brush's box in the mesh's own space: triangles outside it are skipped
  // before anything else is looked at.
  const glm::mat4& toLocal = triangles.GetWorldToLocal();
  const vec3 low = glm::min(brush.a, brush.a + brush.ab) - brush.radius;
  const vec3 high = glm::max(brush.a, brush.a + brush.ab) + brush.radius;
  vec3 localLow(1e30f), localHigh(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const vec3 p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
    const vec3 local = vec3(toLocal * vec4(p, 1.0f));
    localLow = glm::min(localLow, local);
    localHigh = glm::max(localHigh, local);
  }
  draw.mesh.GetTriangleBoxes(draw.indexStart, draw.indexCount).Query(localLow, localHigh, [&](std::uint32_t i) {
    const TextureSpaceTriangle* found = triangles.At(i);
    if (!found) return;
    const TextureSpaceTriangle& t = *found;
    // Every point of the triangle lies within `reach` of its centre.
    if (std::sqrt(brush.Distance2(t.centre)) - t.reach >= brush.radius) return;
    if (!t.rasterized) return;
    glm::ivec4 clip(0, 0, target.width, target.height);
    const glm::ivec4 near = ReachOnTriangle(t, brush);
    if (near.x < near.z) clip = near;
    const RowSpan span(t, brush);
    const int y0 = std::max(t.raster.y0, clip.y), y1 = std::min(t.raster.y1, clip.w - 1);
    for (int y = y0; y <= y1; ++y) {
      int from = std::max(t.raster.x0, clip.x), to = std::min(t.raster.x1, clip.z - 1);
      if (span.Usable() && !span.Narrow(y, from, to)) continue;
      if (!t.raster.CoveredColumns(y, from, to)) continue;
      if (fourWide)
        PaintRowLanes(t, brush, target, y, from, to, painted);
      else
        PaintRow(t, brush, target, y, from, to, painted);
    }
  });
}

// A stroke whose previous mask may differ from the target: every texel the mesh
// covers gets the previous mask's value there moved toward the colour. Texels the
// brush cannot reach get exactly that value (their amount is 0), with no distance
// worked out.
template <bool Bilinear, bool Repeat>
void DrawFromPrevious(const CpuDraw& draw, const Brush& brush, const TextureSpaceTriangles& triangles,
                      const CpuTexelView& view, Painted& painted) {
  CpuTexels& target = draw.texels;
  auto sample = [&](const TextureSpaceTriangle& t, float b0, float b1, float b2) {
    return view.data ? CpuSampler::SampleWith<Bilinear, Repeat>(view, t.uv[0] * b0 + t.uv[1] * b1 + t.uv[2] * b2)
                     : vec4(1.0f);
  };
  auto write = [&](int x, int y, const vec4& result) {
    std::uint8_t* texel = target.At(x, y);
    for (int c = 0; c < 4; ++c) texel[c] = CpuSampler::ToByte(result[c]);
    painted.Add(x, y);
  };
  for (std::uint32_t i = 0; i + 2 < draw.indexCount; i += 3) {
    const TextureSpaceTriangle* found = triangles.At(i);
    if (!found || !found->rasterized) continue;
    const TextureSpaceTriangle& t = *found;
    auto untouched = [&](int x, int y, float b0, float b1, float b2) { write(x, y, sample(t, b0, b1, b2)); };
    auto reached = [&](int x, int y, float b0, float b1, float b2) {
      const float amount = brush.Amount(brush.Distance2(brush.At(t, b0, b1, b2)));
      write(x, y, glm::mix(sample(t, b0, b1, b2), brush.color, amount));
    };
    const RowSpan span(t, brush);
    for (int y = t.raster.y0; y <= t.raster.y1; ++y) {
      int first = 0, last = target.width - 1;
      if (!t.raster.CoveredColumns(y, first, last)) continue;
      int from = first, to = last;
      if (!span.Usable()) {
        t.raster.VisitCovered(y, first, last, reached);
      } else if (!span.Narrow(y, from, to)) {
        t.raster.VisitCovered(y, first, last, untouched);
      } else {
        t.raster.VisitCovered(y, first, from - 1, untouched);
        t.raster.VisitCovered(y, from, to, reached);
        t.raster.VisitCovered(y, to + 1, last, untouched);
      }
    }
  }
}

}  // namespace

CpuStrokeProgram::CpuStrokeProgram(bool fourWide)
    : _fourWide(fourWide),
      _mainTexId(Shader::PropertyToID("_MainTex")),
      _startId(Shader::PropertyToID("_StartPosition")),
      _endId(Shader::PropertyToID("_EndPosition")),
      _colorId(Shader::PropertyToID("_PainterColor")),
      _radiusId(Shader::PropertyToID("_Radius")),
      _hardnessId(Shader::PropertyToID("_Hardness")),
      _strengthId(Shader::PropertyToID("_Strength")) {}

void CpuStrokeProgram::Draw(const CpuDraw& draw) {
  const CpuProperties& properties = draw.properties;
  Brush brush;
  brush.a = vec3(properties.GetVector(_startId));
  brush.ab = vec3(properties.GetVector(_endId)) - brush.a;
  brush.color = properties.GetVector(_colorId);
  brush.radius = std::max(properties.GetFloat(_radiusId), 1e-4f);
  brush.inner = brush.radius * std::clamp(properties.GetFloat(_hardnessId), 0.0f, 0.999f);
  brush.strength = std::clamp(properties.GetFloat(_strengthId), 0.0f, 1.0f);
  brush.abLength2 = glm::dot(brush.ab, brush.ab);
  brush.radius2 = brush.radius * brush.radius;
  brush.bounded = Finite(brush.a) && Finite(brush.ab) && std::isfinite(brush.color.x) && std::isfinite(brush.color.y) &&
                  std::isfinite(brush.color.z) && std::isfinite(brush.color.w) && std::isfinite(brush.radius) &&
                  std::isfinite(brush.inner) && std::isfinite(brush.strength) && std::isfinite(brush.abLength2);
  if (brush.bounded) {
    const glm::dvec3 a(brush.a), ab(brush.ab);
    const double length = glm::length(ab);
    const double largest = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}) + length;
    brush.middle = a + 0.5 * ab;
    brush.bound = brush.radius * (1.0 + 1e-5) + 0.5 * length + 1e-5 * largest;
  }

  CpuTexels& target = draw.texels;
  const Texture* previous = properties.GetTexture(_mainTexId);
  // A texel left alone keeps its value; that is its result when the previous mask equals the target.
  const auto* previousTexture = dynamic_cast<const RenderTexture*>(previous);
  const CpuTexels* previousTexels = previousTexture ? previousTexture->GetCpuStore() : nullptr;
  const bool untouchedKeep = previousTexels && previousTexels != &target && previousTexels->width == target.width &&
                             previousTexels->height == target.height && previousTexels->copyOfId == target.id &&
                             previousTexels->copyOfVersion == target.version;

  const TextureSpaceTriangles& triangles =
      draw.mesh.GetTextureSpaceTriangles(draw.indexStart, draw.indexCount, draw.model, target.width, target.height);
  Painted painted{target.width, target.height, -1, -1};
  if (untouchedKeep) {
    DrawOverItself(draw, brush, triangles, _fourWide, painted);
  } else {
    const CpuTexelView view = previous ? previous->GetCpuTexels() : CpuTexelView{};
    const bool bilinear = previous && previous->GetFilterMode() != FilterMode::Point;
    const bool repeat = previous && previous->GetWrapMode() == WrapMode::Repeat;
    if (bilinear)
      repeat ? DrawFromPrevious<true, true>(draw, brush, triangles, view, painted)
             : DrawFromPrevious<true, false>(draw, brush, triangles, view, painted);
    else
      repeat ? DrawFromPrevious<false, true>(draw, brush, triangles, view, painted)
             : DrawFromPrevious<false, false>(draw, brush, triangles, view, painted);
  }
  target.MarkChanged({painted.minX, painted.minY, painted.maxX + 1, painted.maxY + 1});
}

}  // namespace engine
