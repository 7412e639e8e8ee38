#include "engine/render/CpuBrush.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#include <emmintrin.h>
#endif

#include "engine/render/CpuSampler.h"
#include "engine/render/CpuTexels.h"

namespace engine {
namespace {

// Moves texel (x, y) of the target, which the brush reaches by `amount` > 0, from
// its own value toward the colour.
void PaintTexel(const CpuBrush& brush, CpuTexels& target, int x, int y, float amount, CpuBrush::Painted& painted) {
  std::uint8_t* texel = target.At(x, y);
  // Equal to the target, the previous mask reads this very texel at its centre.
  const vec4 before = vec4(texel[0], texel[1], texel[2], texel[3]) * (1.0f / 255.0f);
  const vec4 result = glm::mix(before, brush.color, amount);
  for (int c = 0; c < 4; ++c) texel[c] = CpuSampler::ToByte(result[c]);
  painted.Add(x, y);
}

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
// PaintTexel with the four channels in the lanes of one vector: the same
// operations per channel (glm::mix, then CpuSampler::ToByte's clamp, scale and
// truncation; a NaN becomes 0 as the scalar conversion makes it).
void PaintTexelLanes(__m128 color, CpuTexels& target, int x, int y, float amount, CpuBrush::Painted& painted) {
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
#endif

}  // namespace

void CpuBrush::SetColor(vec4 c) {
  color = c;
  colorSettles = true;
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) {
    colorSettles = colorSettles && (c[i] == 0.0f || c[i] == 1.0f);
    bytes[i] = c[i] == 1.0f ? 255 : 0;
  }
  std::memcpy(&colorBytes, bytes, sizeof colorBytes);
}

// Paints columns from .. to of row y, all covered by the triangle, skipping those
// the brush does not reach or that keep their bytes anyway, one texel at a time.
void CpuBrush::PaintRow(const TextureSpaceTriangle& t, CpuTexels& target, int y, int from, int to,
                        Painted& painted) const {
  const CpuBrush& brush = *this;
  t.raster.VisitCovered(y, from, to, [&](int x, int row, float b0, float b1, float b2) {
    if (brush.Settled(target.At(x, row))) return;
    const float d2 = brush.Distance2(brush.At(t, b0, b1, b2));
    // At the radius and beyond the brush adds nothing: such a texel keeps its value.
    if (d2 >= brush.radius2) return;
    const float amount = brush.Amount(d2);
    if (amount > 0.0f) PaintTexel(brush, target, x, row, amount, painted);
  });
}

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
// PaintRow four texels at a time: lane by lane the very float operations of
// RasterTriangle::VisitCovered, Brush::At, Distance2 and Amount in the same order
// (no fused or reordered arithmetic), so every texel gets the same bits. The clamp
// is std::clamp's comparisons as selects and the skips are the negated tests, so a
// NaN goes the same way as in the scalar code.
void CpuBrush::PaintRowsFourWide(const TextureSpaceTriangle& t, CpuTexels& target, const Row* rows, int count,
                                 Painted& painted) const {
  const CpuBrush& brush = *this;
  const RasterTriangle& r = t.raster;
  const int second = r.swapped ? 2 : 1, third = r.swapped ? 1 : 2;
  __m128 dy[3], ax[3];
  for (int e = 0; e < 3; ++e) {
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
  const __m128i colorWords = _mm_set1_epi32(static_cast<std::int32_t>(brush.colorBytes));
  const bool settles = brush.colorSettles;
  alignas(16) float amounts[4];
  for (const Row* row = rows; row != rows + count; ++row) {
    const int y = row->y, from = row->from, to = row->to;
    const float cy = static_cast<float>(y) + 0.5f;
    __m128 rowTerm[3];
    for (int e = 0; e < 3; ++e) rowTerm[e] = _mm_set1_ps(r.edges[e].dx * (cy - r.edges[e].ay));
    for (int x = from; x <= to; x += 4) {
      const int inRow = (1 << std::min(4, to - x + 1)) - 1;
      // Texels already holding the colour keep it: a group of only such texels is passed over.
      int settled = 0;
      if (settles) {
        const std::uint8_t* first = target.At(x, y);
        if (inRow == 0xF) {
          const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
          settled = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(words, colorWords)));
        } else {
          for (int lane = 0; (inRow >> lane) & 1; ++lane)
            if (brush.Settled(first + 4 * lane)) settled |= 1 << lane;
        }
        if (settled == inRow) continue;
      }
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
      int lanes = _mm_movemask_ps(_mm_cmpnge_ps(d2, radius2)) & inRow & ~settled;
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
}
#else
// No vector unit: one texel at a time.
void CpuBrush::PaintRowsFourWide(const TextureSpaceTriangle& t, CpuTexels& target, const Row* rows, int count,
                                 Painted& painted) const {
  for (int i = 0; i < count; ++i) PaintRow(t, target, rows[i].y, rows[i].from, rows[i].to, painted);
}
#endif

}  // namespace engine
