#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/CpuRaster.h"

namespace engine {

class Mesh;

// One triangle of a mesh drawn at its texture coordinates into a target, with
// what every draw of it needs worked out once: its corners in the world, in
// texture coordinates and in texel units, its bounding sphere, the map from its
// plane into texel space, and its rasterizer set-up.
struct TextureSpaceTriangle {
  // False when a vertex index lies past the vertex list: such a triangle is never drawn.
  bool usable;
  vec3 world[3];
  vec2 uv[3];
  vec2 texel[3];
  // Every point of the triangle lies within `reach` of `centre`.
  vec3 centre;
  float reach;

  // The point of the plane world0 + alpha e1 + beta e2 nearest p, in texel units,
  // from the Gram matrix (g11, g12, g22, its determinant det) of the world edges
  // e1, e2 and the texel edges f1, f2. Only when `planeMapped` (the triangle spans
  // a plane).
  bool planeMapped;
  vec3 e1, e2;
  float g11, g12, g22, det;
  vec2 f1, f2;
  // How many texels one world unit of the plane reaches at most along x and y.
  vec2 stretch;

  // False for a triangle of no area in texel space, which covers no texel.
  bool rasterized;
  RasterTriangle raster;

  // The world point of texel centre (x + 0.5, y + 0.5) on the triangle's plane,
  // origin + (x + 0.5) perColumn + (y + 0.5) perRow, computed exactly in double.
  // A texel centre inside the triangle, interpolated in float from the corners,
  // lies within `worldError` of it, and its texture coordinate within `uvError`
  // texels of the centre. Only when `centresMapped` (a well-shaped triangle with
  // finite corners; the bounds are generous multiples of the float rounding).
  bool centresMapped;
  glm::dvec3 origin, perColumn, perRow;
  double worldError;
  double uvError;

  vec2 ToTexel(vec3 p) const {
    const vec3 d = p - world[0];
    const float r1 = glm::dot(e1, d), r2 = glm::dot(e2, d);
    const float alpha = (g22 * r1 - g12 * r2) / det, beta = (g11 * r2 - g12 * r1) / det;
    return texel[0] + alpha * f1 + beta * f2;
  }
};

// The triangles of a run of a mesh's indices drawn with a model matrix into a
// width x height target (see TextureSpaceTriangle), built for one version of the
// mesh; a mesh keeps one (see Mesh::GetTextureSpaceTriangles).
class TextureSpaceTriangles {
 public:
  TextureSpaceTriangles() = default;
  // A copy starts empty: the mesh it belongs to builds its own on first use.
  TextureSpaceTriangles(const TextureSpaceTriangles&) {}
  TextureSpaceTriangles& operator=(const TextureSpaceTriangles&) {
    Clear();
    return *this;
  }

  bool Holds(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount, const glm::mat4& model, int width,
             int height) const;
  void Build(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount, const glm::mat4& model, int width,
             int height);
  void Clear();

  // Triangle i / 3 for position i (a multiple of 3) of the index range; nullptr
  // when unusable.
  const TextureSpaceTriangle* At(std::uint32_t i) const {
    const std::size_t t = i / 3;
    return t < _triangles.size() && _triangles[t].usable ? &_triangles[t] : nullptr;
  }
  std::size_t Count() const { return _triangles.size(); }
  // The inverse of the model matrix.
  const glm::mat4& GetWorldToLocal() const { return _worldToLocal; }

 private:
  std::vector<TextureSpaceTriangle> _triangles;
  glm::mat4 _model{1.0f};
  glm::mat4 _worldToLocal{1.0f};
  std::uint64_t _version = 0;
  std::uint32_t _indexStart = 0;
  std::uint32_t _indexCount = 0;
  std::size_t _vertexCount = 0;
  std::size_t _uvCount = 0;
  int _width = 0;
  int _height = 0;
  bool _built = false;
};

}  // namespace engine
