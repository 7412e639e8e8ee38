#include "engine/render/TextureSpaceTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// The unit roundoff of float.
constexpr double Epsilon = 5.9604644775390625e-8;

bool Finite(const glm::dvec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The plane map of the triangle (see TextureSpaceTriangle::ToTexel) and how far a
// world unit of the plane reaches in texels along each axis: the map in an
// orthonormal basis (u, v) of the plane, whose rows' lengths are the reaches.
void MapPlane(TextureSpaceTriangle& t) {
  t.e1 = t.world[1] - t.world[0];
  t.e2 = t.world[2] - t.world[0];
  t.g11 = glm::dot(t.e1, t.e1);
  t.g12 = glm::dot(t.e1, t.e2);
  t.g22 = glm::dot(t.e2, t.e2);
  t.det = t.g11 * t.g22 - t.g12 * t.g12;
  t.planeMapped = t.det > 1e-12f * t.g11 * t.g22 && t.g11 > 0.0f;
  t.f1 = t.texel[1] - t.texel[0];
  t.f2 = t.texel[2] - t.texel[0];
  t.stretch = vec2(0.0f);
  if (!t.planeMapped) return;
  const float length1 = std::sqrt(t.g11);
  const vec3 u = t.e1 / length1;
  const vec3 v = glm::normalize(t.e2 - u * glm::dot(t.e2, u));
  const glm::mat2 coordinates(vec2(length1, 0.0f), vec2(glm::dot(t.e2, u), glm::dot(t.e2, v)));
  const glm::mat2 map = glm::mat2(t.f1, t.f2) * glm::inverse(coordinates);
  // glm matrices are column-major: row r of the map is (map[0][r], map[1][r]).
  t.stretch = vec2(std::sqrt(map[0][0] * map[0][0] + map[1][0] * map[1][0]),
                   std::sqrt(map[0][1] * map[0][1] + map[1][1] * map[1][1]));
}

// The exact affine map from texel space to the world on the triangle's plane, and
// bounds of how far the rasterizer's float interpolation at a texel centre inside
// the triangle can stray from it. The barycentric weights come from edge values
// dx (cy - ay) - dy (cx - ax), each product at most L^2 for a centre inside (L the
// longest texel edge), so each weight is off by at most about 16 eps L^2 / (2 area)
// plus a few eps; the interpolated point then by about three such errors times the
// largest coordinate. The bounds below take several times that.
void MapCentres(TextureSpaceTriangle& t, int width, int height) {
  t.centresMapped = false;
  t.origin = t.perColumn = t.perRow = glm::dvec3(0.0);
  t.worldError = t.uvError = 0.0;
  if (!t.rasterized) return;
  const glm::dvec2 p0(t.texel[0]), p1(t.texel[1]), p2(t.texel[2]);
  const glm::dvec2 f1 = p1 - p0, f2 = p2 - p0;
  const double doubleArea = f1.x * f2.y - f2.x * f1.y;
  if (!(std::fabs(doubleArea) > 0.0) || !std::isfinite(doubleArea)) return;
  const glm::dvec3 w0(t.world[0]), e1 = glm::dvec3(t.world[1]) - w0, e2 = glm::dvec3(t.world[2]) - w0;
  t.perColumn = (e1 * f2.y - e2 * f1.y) / doubleArea;
  t.perRow = (e2 * f1.x - e1 * f2.x) / doubleArea;
  t.origin = w0 - p0.x * t.perColumn - p0.y * t.perRow;
  const double longest = std::max({glm::length(f1), glm::length(f2), glm::length(p2 - p1)});
  const double weightError = Epsilon * (40.0 * longest * longest / std::fabs(doubleArea) + 40.0);
  double largest = 0.0, largestUv = 0.0;
  for (int k = 0; k < 3; ++k) {
    for (int axis = 0; axis < 3; ++axis) largest = std::max(largest, std::fabs(double(t.world[k][axis])));
    for (int axis = 0; axis < 2; ++axis) largestUv = std::max(largestUv, std::fabs(double(t.uv[k][axis])));
  }
  t.worldError = 4.0 * (3.0 * weightError + 8.0 * Epsilon) * largest;
  t.uvError = 4.0 * (3.0 * weightError + 8.0 * Epsilon) * largestUv * std::max(width, height);
  // Beyond this the triangle is too thin for the bounds to be worth using.
  t.centresMapped = weightError < 1e-4 && std::isfinite(largest) && std::isfinite(largestUv) && Finite(t.origin) &&
                    Finite(t.perColumn) && Finite(t.perRow);
}

}  // namespace

bool TextureSpaceTriangles::Holds(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount,
                                  const glm::mat4& model, int width, int height) const {
  return _built && _version == mesh.GetVersion() && _indexStart == indexStart && _indexCount == indexCount &&
         _vertexCount == mesh.positions.size() && _uvCount == mesh.uvs.size() && _width == width && _height == height &&
         std::memcmp(&_model, &model, sizeof(glm::mat4)) == 0;
}

void TextureSpaceTriangles::Clear() {
  _triangles.clear();
  _built = false;
}

void TextureSpaceTriangles::Build(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount,
                                  const glm::mat4& model, int width, int height) {
  _version = mesh.GetVersion();
  _indexStart = indexStart;
  _indexCount = indexCount;
  _vertexCount = mesh.positions.size();
  _uvCount = mesh.uvs.size();
  _width = width;
  _height = height;
  _model = model;
  _worldToLocal = glm::inverse(model);
  _built = true;
  const vec2 size(static_cast<float>(width), static_cast<float>(height));
  _triangles.resize(indexCount / 3);
  for (std::size_t i = 0; i < _triangles.size(); ++i) {
    TextureSpaceTriangle& t = _triangles[i];
    t = TextureSpaceTriangle{};
    std::uint32_t vertices[3];
    t.usable = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t at = indexStart + i * 3 + k;
      vertices[k] =
          mesh.indices.empty() ? static_cast<std::uint32_t>(at) : (at < mesh.indices.size() ? mesh.indices[at] : ~0u);
      t.usable = t.usable && vertices[k] < _vertexCount;
    }
    if (!t.usable) continue;
    for (int k = 0; k < 3; ++k) {
      t.world[k] = vec3(model * vec4(mesh.positions[vertices[k]], 1.0f));
      t.uv[k] = vertices[k] < mesh.uvs.size() ? mesh.uvs[vertices[k]] : vec2(0.0f);
      t.texel[k] = t.uv[k] * size;
    }
    t.centre = (t.world[0] + t.world[1] + t.world[2]) / 3.0f;
    t.reach = std::max(
        {glm::length(t.world[0] - t.centre), glm::length(t.world[1] - t.centre), glm::length(t.world[2] - t.centre)});
    MapPlane(t);
    t.rasterized = t.raster.Set(width, height, t.texel[0], t.texel[1], t.texel[2]);
    MapCentres(t, width, height);
  }
}

}  // namespace engine
