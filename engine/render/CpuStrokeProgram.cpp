#include "engine/render/CpuStrokeProgram.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CpuRaster.h"
#include "engine/render/CpuSampler.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The texels of a triangle (corners `world` in the world, `texel` in the target)
// that can lie within `radius` of the line a .. a + ab: the triangle's plane maps
// affinely to texel space, and a point of the plane within `radius` of the line
// lies within `radius` of the line's projection into the plane, so its texel lies
// in the image of that projection grown by the image of a disc of that radius,
// which reaches radius x (the length of the map's row) along each texel axis.
// Empty (x >= z) for a degenerate triangle, where the caller keeps to the whole
// triangle.
glm::ivec4 ReachOnTriangle(const vec3 world[3], const vec2 texel[3], vec3 a, vec3 ab, float radius) {
  const vec3 e1 = world[1] - world[0], e2 = world[2] - world[0];
  const float g11 = glm::dot(e1, e1), g12 = glm::dot(e1, e2), g22 = glm::dot(e2, e2);
  const float det = g11 * g22 - g12 * g12;
  if (!(det > 1e-12f * g11 * g22) || !(g11 > 0.0f)) return glm::ivec4(0, 0, 0, 0);
  const vec2 f1 = texel[1] - texel[0], f2 = texel[2] - texel[0];
  // Plane point -> (alpha, beta) with point = world0 + alpha e1 + beta e2, then -> texel.
  auto toTexel = [&](vec3 p) {
    const vec3 d = p - world[0];
    const float r1 = glm::dot(e1, d), r2 = glm::dot(e2, d);
    const float alpha = (g22 * r1 - g12 * r2) / det, beta = (g11 * r2 - g12 * r1) / det;
    return texel[0] + alpha * f1 + beta * f2;
  };
  // Stretch: the map in an orthonormal basis (u, v) of the plane.
  const float length1 = std::sqrt(g11);
  const vec3 u = e1 / length1;
  const vec3 v = glm::normalize(e2 - u * glm::dot(e2, u));
  const glm::mat2 coordinates(vec2(length1, 0.0f), vec2(glm::dot(e2, u), glm::dot(e2, v)));
  const glm::mat2 map = glm::mat2(f1, f2) * glm::inverse(coordinates);
  // glm matrices are column-major: row r of the map is (map[0][r], map[1][r]).
  const vec2 stretch(std::sqrt(map[0][0] * map[0][0] + map[1][0] * map[1][0]),
                     std::sqrt(map[0][1] * map[0][1] + map[1][1] * map[1][1]));
  const vec2 ta = toTexel(a), tb = toTexel(a + ab);
  const vec2 reach = radius * stretch + 1.0f;
  const vec2 low = glm::min(ta, tb) - reach, high = glm::max(ta, tb) + reach;
  return glm::ivec4(static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
                    static_cast<int>(std::ceil(high.x)) + 1, static_cast<int>(std::ceil(high.y)) + 1);
}

}  // namespace

CpuStrokeProgram::CpuStrokeProgram()
    : _mainTexId(Shader::PropertyToID("_MainTex")),
      _startId(Shader::PropertyToID("_StartPosition")),
      _endId(Shader::PropertyToID("_EndPosition")),
      _colorId(Shader::PropertyToID("_PainterColor")),
      _radiusId(Shader::PropertyToID("_Radius")),
      _hardnessId(Shader::PropertyToID("_Hardness")),
      _strengthId(Shader::PropertyToID("_Strength")) {}

void CpuStrokeProgram::Draw(const CpuDraw& draw) {
  const CpuProperties& properties = draw.properties;
  const vec3 a = vec3(properties.GetVector(_startId));
  const vec3 ab = vec3(properties.GetVector(_endId)) - a;
  const vec4 color = properties.GetVector(_colorId);
  const float radius = std::max(properties.GetFloat(_radiusId), 1e-4f);
  const float inner = radius * std::clamp(properties.GetFloat(_hardnessId), 0.0f, 0.999f);
  const float strength = std::clamp(properties.GetFloat(_strengthId), 0.0f, 1.0f);
  const float abLength2 = glm::dot(ab, ab);
  auto distance2 = [&](vec3 p) {
    const float t = abLength2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / abLength2, 0.0f, 1.0f) : 0.0f;
    const vec3 off = p - (a + ab * t);
    return glm::dot(off, off);
  };
  auto distance = [&](vec3 p) { return std::sqrt(distance2(p)); };
  const float radius2 = radius * radius;

  CpuTexels& target = draw.texels;
  const Texture* previous = properties.GetTexture(_mainTexId);
  const CpuTexelView view = previous ? previous->GetCpuTexels() : CpuTexelView{};
  const FilterMode filter = previous ? previous->GetFilterMode() : FilterMode::Point;
  const WrapMode wrap = previous ? previous->GetWrapMode() : WrapMode::Clamp;
  // A texel left alone keeps its value; that is its result when the previous mask equals the target.
  const auto* previousTexture = dynamic_cast<const RenderTexture*>(previous);
  const CpuTexels* previousTexels = previousTexture ? previousTexture->GetCpuStore() : nullptr;
  const bool untouchedKeep = previousTexels && previousTexels != &target && previousTexels->width == target.width &&
                             previousTexels->height == target.height && previousTexels->copyOfId == target.id &&
                             previousTexels->copyOfVersion == target.version;

  // The brush's box in the mesh's own space: triangles outside it are skipped
  // before any vertex is transformed.
  vec3 localLow(-1e30f), localHigh(1e30f);
  if (untouchedKeep) {
    const glm::mat4 toLocal = glm::inverse(draw.model);
    const vec3 low = glm::min(a, a + ab) - radius, high = glm::max(a, a + ab) + radius;
    localLow = vec3(1e30f);
    localHigh = vec3(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
      const vec3 p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
      const vec3 local = vec3(toLocal * vec4(p, 1.0f));
      localLow = glm::min(localLow, local);
      localHigh = glm::max(localHigh, local);
    }
  }

  const Mesh& mesh = draw.mesh;
  const std::size_t vertexCount = mesh.positions.size();
  const vec2 size(static_cast<float>(target.width), static_cast<float>(target.height));
  int minX = target.width, minY = target.height, maxX = -1, maxY = -1;
  const std::uint32_t* indices = mesh.indices.empty() ? nullptr : mesh.indices.data() + draw.indexStart;
  auto drawTriangle = [&](std::uint32_t i) {
    // As CpuDraw::VertexAt, without a call per corner.
    const std::uint32_t first = indices ? 0 : draw.indexStart + i;
    const std::uint32_t vertices[3] = {indices ? indices[i] : first, indices ? indices[i + 1] : first + 1,
                                       indices ? indices[i + 2] : first + 2};
    if (vertices[0] >= vertexCount || vertices[1] >= vertexCount || vertices[2] >= vertexCount) return;
    vec3 world[3];
    vec2 uv[3];
    for (int k = 0; k < 3; ++k) {
      world[k] = vec3(draw.model * vec4(mesh.positions[vertices[k]], 1.0f));
      uv[k] = vertices[k] < mesh.uvs.size() ? mesh.uvs[vertices[k]] : vec2(0.0f);
    }
    const vec2 texel[3] = {uv[0] * size, uv[1] * size, uv[2] * size};
    glm::ivec4 clip(0, 0, target.width, target.height);
    if (untouchedKeep) {
      // Every point of the triangle lies within `reach` of its centre.
      const vec3 centre = (world[0] + world[1] + world[2]) / 3.0f;
      const float reach =
          std::max({glm::length(world[0] - centre), glm::length(world[1] - centre), glm::length(world[2] - centre)});
      if (distance(centre) - reach >= radius) return;
      const glm::ivec4 near = ReachOnTriangle(world, texel, a, ab, radius);
      if (near.x < near.z) clip = near;
    }
    RasterizeTriangle(target.width, target.height, texel[0], texel[1], texel[2], clip,
                      [&](int x, int y, float b0, float b1, float b2) {
                        const vec3 p = world[0] * b0 + world[1] * b1 + world[2] * b2;
                        const float d2 = distance2(p);
                        // At the radius and beyond the brush adds nothing: such a texel keeps its value.
                        if (untouchedKeep && d2 >= radius2) return;
                        const float amount = strength * (1.0f - SmoothStep(inner, radius, std::sqrt(d2)));
                        if (untouchedKeep && amount <= 0.0f) return;
                        std::uint8_t* texel = target.At(x, y);
                        // Equal to the target, the previous mask reads this very texel at its centre.
                        vec4 before(1.0f);
                        if (untouchedKeep)
                          before = vec4(texel[0], texel[1], texel[2], texel[3]) * (1.0f / 255.0f);
                        else if (view.data)
                          before = CpuSampler::Sample(view, filter, wrap, uv[0] * b0 + uv[1] * b1 + uv[2] * b2);
                        const vec4 result = glm::mix(before, color, amount);
                        for (int c = 0; c < 4; ++c) texel[c] = CpuSampler::ToByte(result[c]);
                        minX = std::min(minX, x);
                        minY = std::min(minY, y);
                        maxX = std::max(maxX, x);
                        maxY = std::max(maxY, y);
                      });
  };
  if (untouchedKeep) {
    // Triangles whose box misses the brush's box cannot be reached.
    mesh.GetTriangleBoxes(draw.indexStart, draw.indexCount).Query(localLow, localHigh, drawTriangle);
  } else {
    for (std::uint32_t i = 0; i + 2 < draw.indexCount; i += 3) drawTriangle(i);
  }
  target.MarkChanged({minX, minY, maxX + 1, maxY + 1});
}

}  // namespace engine
