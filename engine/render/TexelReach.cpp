#include "engine/render/TexelReach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/render/TriangleBoxIndex.h"

namespace engine {
namespace {

bool Finite(vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Texel columns (or rows) whose centres a span low .. high of texture
// coordinates can reach on a target `size` texels across, one texel of room on
// each side, as x0 .. x1 - 1 clamped to the target.
void Span(float low, float high, int size, int& from, int& to) {
  const float scale = static_cast<float>(size);
  from = static_cast<int>(std::clamp(std::floor(low * scale) - 1.0f, 0.0f, scale));
  to = static_cast<int>(std::clamp(std::floor(high * scale) + 2.0f, 0.0f, scale));
}

// A corner of a triangle being clipped: its place in the mesh's own space and its
// texture coordinates.
struct ClipCorner {
  vec3 position;
  vec2 uv;
};

// The box of texture coordinates of the part of triangle a, b, c (corners in the
// mesh's own space) inside the box low .. high: the triangle clipped against the
// box's six faces, the texture coordinates carried along linearly, as a draw
// interpolates them. False when no part of it is inside.
bool UvBoxInside(const ClipCorner& a, const ClipCorner& b, const ClipCorner& c, vec3 low, vec3 high, vec2& uvLow,
                 vec2& uvHigh) {
  // A triangle clipped by six planes has at most nine corners.
  ClipCorner polygon[12] = {a, b, c};
  ClipCorner clipped[12];
  int count = 3;
  for (int face = 0; face < 6 && count > 0; ++face) {
    const int axis = face / 2;
    const bool upper = face % 2 == 1;
    const float limit = upper ? high[axis] : low[axis];
    // Signed distance inside the face: >= 0 is kept.
    const auto inside = [&](const ClipCorner& p) {
      return upper ? limit - p.position[axis] : p.position[axis] - limit;
    };
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const ClipCorner& p = polygon[i];
      const ClipCorner& q = polygon[(i + 1) % count];
      const float dp = inside(p), dq = inside(q);
      if (dp >= 0.0f) clipped[kept++] = p;
      if ((dp >= 0.0f) != (dq >= 0.0f)) {
        const float t = dp / (dp - dq);
        clipped[kept++] = {p.position + (q.position - p.position) * t, p.uv + (q.uv - p.uv) * t};
      }
    }
    count = kept;
    std::copy(clipped, clipped + count, polygon);
  }
  if (count == 0) return false;
  uvLow = uvHigh = polygon[0].uv;
  for (int i = 1; i < count; ++i) {
    uvLow = glm::min(uvLow, polygon[i].uv);
    uvHigh = glm::max(uvHigh, polygon[i].uv);
  }
  return true;
}

// The index range of sub-mesh `subMeshIndex` (every vertex in order for a mesh
// without indices); false when it is empty or does not exist.
bool Range(const Mesh& mesh, int subMeshIndex, std::uint32_t& start, std::uint32_t& count) {
  start = 0;
  count = static_cast<std::uint32_t>(mesh.positions.size());
  if (mesh.indices.empty()) return count > 0;
  if (subMeshIndex < 0 || subMeshIndex >= mesh.SubMeshCount()) return false;
  const SubMesh sub = mesh.GetSubMesh(subMeshIndex);
  const std::uint32_t end =
      std::min<std::uint32_t>(sub.indexStart + sub.indexCount, static_cast<std::uint32_t>(mesh.indices.size()));
  if (end <= sub.indexStart) return false;
  start = sub.indexStart;
  count = end - sub.indexStart;
  return true;
}

}  // namespace

void PrepareTexelsNearBox(const Mesh& mesh, int subMeshIndex) {
  std::uint32_t start = 0, count = 0;
  if (Range(mesh, subMeshIndex, start, count)) mesh.GetTriangleBoxes(start, count);
}

TexelRect TexelsNearBox(const Mesh& mesh, int subMeshIndex, const glm::mat4& model, vec3 low, vec3 high, int width,
                        int height, bool clip) {
  const TexelRect whole{0, 0, width, height};
  std::uint32_t start = 0, count = 0;
  if (mesh.uvs.size() < mesh.positions.size() || !Range(mesh, subMeshIndex, start, count)) return {};
  if (!Finite(low) || !Finite(high)) return whole;
  // The box in the mesh's own space: the box round the eight corners taken back
  // through the model matrix.
  const glm::mat4 toLocal = glm::inverse(model);
  vec3 localLow(INFINITY), localHigh(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    const vec3 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
    const vec3 local = vec3(toLocal * glm::vec4(p, 1.0f));
    localLow = glm::min(localLow, local);
    localHigh = glm::max(localHigh, local);
  }
  if (!Finite(localLow) || !Finite(localHigh)) return whole;
  // Room for the rounding of the inverse and of the draw's interpolation.
  const vec3 room = 1e-4f * (1.0f + glm::max(glm::abs(localLow), glm::abs(localHigh)));
  localLow -= room;
  localHigh += room;

  TexelRect reach;
  bool finite = true;
  const auto vertexAt = [&](std::uint32_t i) { return mesh.indices.empty() ? start + i : mesh.indices[start + i]; };
  mesh.GetTriangleBoxes(start, count).Query(localLow, localHigh, [&](std::uint32_t i) {
    const std::uint32_t ia = vertexAt(i), ib = vertexAt(i + 1), ic = vertexAt(i + 2);
    const vec2 a = mesh.uvs[ia], b = mesh.uvs[ib], c = mesh.uvs[ic];
    const vec2 uvLow = glm::min(a, glm::min(b, c)), uvHigh = glm::max(a, glm::max(b, c));
    if (!std::isfinite(uvLow.x) || !std::isfinite(uvLow.y) || !std::isfinite(uvHigh.x) || !std::isfinite(uvHigh.y) ||
        !Finite(mesh.positions[ia]) || !Finite(mesh.positions[ib]) || !Finite(mesh.positions[ic])) {
      finite = false;
      return;
    }
    // Only the part of the triangle inside the box is within reach: clipped, its
    // texture coordinates bound the texels; unclipped, those of the whole triangle do.
    vec2 insideLow = uvLow, insideHigh = uvHigh;
    if (clip && !UvBoxInside({mesh.positions[ia], a}, {mesh.positions[ib], b}, {mesh.positions[ic], c}, localLow,
                             localHigh, insideLow, insideHigh))
      return;
    TexelRect texels;
    Span(insideLow.x, insideHigh.x, width, texels.x0, texels.x1);
    Span(insideLow.y, insideHigh.y, height, texels.y0, texels.y1);
    reach.Add(texels);
  });
  return finite ? reach : whole;
}

}  // namespace engine
