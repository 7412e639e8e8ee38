#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/render/MeshGpuCache.h"
#include "engine/render/TextureSpaceTriangles.h"
#include "engine/render/TriangleBoxIndex.h"

namespace engine {

// A range of the index list drawn with one material.
struct SubMesh {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
};

// Triangle geometry on the CPU: what the renderer uploads and what a mesh collider
// is built from. Attribute arrays are either empty or as long as `positions`.
class Mesh {
 public:
  std::vector<vec3> positions;
  std::vector<vec3> normals;
  std::vector<vec2> uvs;
  std::vector<vec4> colors;
  // Three indices per triangle, clockwise seen from the front (left-handed world).
  std::vector<std::uint32_t> indices;
  // Empty means one sub-mesh over all indices.
  std::vector<SubMesh> subMeshes;

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int index) const;

  const Bounds& GetBounds() const { return _bounds; }
  void RecalculateBounds();
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  // Call after changing the arrays so GPU copies and triangle boxes are refreshed.
  void MarkChanged() { ++_version; }
  std::uint64_t GetVersion() const { return _version; }
  // The boxes of the triangles of `indexCount` indices from `indexStart`, built on
  // first use and again after the mesh or the range changed (one range is kept).
  const TriangleBoxIndex& GetTriangleBoxes(std::uint32_t indexStart, std::uint32_t indexCount) const;
  // The triangles of `indexCount` indices from `indexStart` drawn with `model` at
  // their texture coordinates into a width x height target, set up for CPU drawing;
  // built on first use and again after the mesh, the range, the model or the size
  // changed (one is kept).
  const TextureSpaceTriangles& GetTextureSpaceTriangles(std::uint32_t indexStart, std::uint32_t indexCount,
                                                        const glm::mat4& model, int width, int height) const;

 private:
  friend class GraphicsDevice;

  Bounds _bounds;
  mutable MeshGpuCache _gpu;
  mutable TriangleBoxIndex _triangleBoxes;
  mutable TextureSpaceTriangles _textureSpaceTriangles;
  std::uint64_t _version = 1;
};

}  // namespace engine
