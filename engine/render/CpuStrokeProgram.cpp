#include "engine/render/CpuStrokeProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/render/CpuBrush.h"
#include "engine/render/CpuSampler.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureSpaceTriangles.h"

namespace engine {
namespace {

bool Finite(vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The texels of a triangle (corners `world` in the world, `texel` in the target)
// that can lie within the brush's radius of its line: the triangle's plane maps
// affinely to texel space, and a point of the plane within the radius of the line
// lies within the radius of the line's projection into the plane, so its texel lies
// in the image of that projection grown by the image of a disc of that radius,
// which reaches radius x stretch along each texel axis. Empty (x >= z) for a
// triangle that spans no plane, where the caller keeps to the whole triangle.
glm::ivec4 ReachOnTriangle(const TextureSpaceTriangle& t, const CpuBrush& brush) {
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
  RowSpan(const TextureSpaceTriangle& t, const CpuBrush& brush)
      : _usable(brush.bounded && t.centresMapped), _triangle(t) {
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

// A stroke over a target equal to the previous mask: a texel the brush reaches
// moves from its own value toward the colour, every other keeps its value. Only
// the triangles and texels near the brush are visited.
void DrawOverItself(const CpuDraw& draw, const CpuBrush& brush, const TextureSpaceTriangles& triangles, bool fourWide,
                    CpuBrush::Painted& painted) {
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
    // The rows to paint go to the four-wide painter in batches, which sets up what
    // the rows of one triangle share once per batch.
    CpuBrush::Row rows[16];
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
      int from = std::max(t.raster.x0, clip.x), to = std::min(t.raster.x1, clip.z - 1);
      if (span.Usable() && !span.Narrow(y, from, to)) continue;
      if (!t.raster.CoveredColumns(y, from, to)) continue;
      if (!fourWide) {
        brush.PaintRow(t, target, y, from, to, painted);
        continue;
      }
      rows[count++] = {y, from, to};
      if (count == static_cast<int>(std::size(rows))) {
        brush.PaintRowsFourWide(t, target, rows, count, painted);
        count = 0;
      }
    }
    if (count > 0) brush.PaintRowsFourWide(t, target, rows, count, painted);
  });
}

// A stroke whose previous mask may differ from the target: every texel the mesh
// covers gets the previous mask's value there moved toward the colour. Texels the
// brush cannot reach get exactly that value (their amount is 0), with no distance
// worked out.
template <bool Bilinear, bool Repeat>
void DrawFromPrevious(const CpuDraw& draw, const CpuBrush& brush, const TextureSpaceTriangles& triangles,
                      const CpuTexelView& view, CpuBrush::Painted& painted) {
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
  // A texel the brush cannot reach gets the previous mask read at its texture
  // coordinate. With the previous mask the target's size, that coordinate lies within
  // the triangle's uvError (< 0.25) texels of the texel's own centre, so a nearest
  // read gives that very texel and a bilinear read mixes only texels of its 3 x 3
  // neighbourhood; where those all equal it, the mix rounds back to its bytes. Such
  // texels are copied instead of read through the sampler.
  const bool sameSize = view.data && view.channels == 4 && view.width == target.width && view.height == target.height;
  auto settled = [&](int x, int y) {
    if (!Bilinear) return true;
    if (x < 1 || y < 1 || x > view.width - 2 || y > view.height - 2) return false;
    const std::size_t row = static_cast<std::size_t>(view.width) * 4;
    const std::uint8_t* centre = view.data + (static_cast<std::size_t>(y) * view.width + x) * 4;
    for (const std::uint8_t* line : {centre - row, centre, centre + row})
      if (std::memcmp(line - 4, centre, 4) != 0 || std::memcmp(line, centre, 4) != 0 ||
          std::memcmp(line + 4, centre, 4) != 0)
        return false;
    return true;
  };
  auto copy = [&](int x, int y) {
    std::memcpy(target.At(x, y), view.data + (static_cast<std::size_t>(y) * view.width + x) * 4, 4);
    painted.Add(x, y);
  };
  for (std::uint32_t i = 0; i + 2 < draw.indexCount; i += 3) {
    const TextureSpaceTriangle* found = triangles.At(i);
    if (!found || !found->rasterized) continue;
    const TextureSpaceTriangle& t = *found;
    const bool copies = sameSize && t.centresMapped && t.uvError < 0.25;
    auto untouched = [&](int x, int y, float b0, float b1, float b2) {
      if (copies && settled(x, y))
        copy(x, y);
      else
        write(x, y, sample(t, b0, b1, b2));
    };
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
  CpuBrush brush;
  brush.a = vec3(properties.GetVector(_startId));
  brush.ab = vec3(properties.GetVector(_endId)) - brush.a;
  brush.SetColor(properties.GetVector(_colorId));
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
  CpuBrush::Painted painted{target.width, target.height, -1, -1};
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
