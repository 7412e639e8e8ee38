#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Mesh;

// The boxes of a run of a mesh's triangles in the mesh's own space, and of blocks
// of consecutive triangles, so that a query visits only the triangles whose box
// meets a given box without testing every triangle. Built for one index range of
// one version of a mesh; a mesh keeps one (see Mesh::GetTriangleBoxes). Triangles
// with a vertex index past the vertex list are never visited. Meshes laid out row
// by row (road strips) give tight blocks; any mesh gives the right answer.
class TriangleBoxIndex {
 public:
  TriangleBoxIndex() = default;
  // A copy starts empty: the mesh it belongs to builds its own on first use.
  TriangleBoxIndex(const TriangleBoxIndex&) {}
  TriangleBoxIndex& operator=(const TriangleBoxIndex&) {
    Clear();
    return *this;
  }

  // Whether this index holds `indexCount` indices from `indexStart` of `mesh` as it is now.
  bool Holds(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount) const;
  // Indexes the triangles of indices `indexStart` .. `indexStart + indexCount - 1`
  // (all vertices in order when the mesh has no indices).
  void Build(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount);
  void Clear();

  // Calls `visit(i)`, in increasing order, with the position i (relative to the
  // range's start, a multiple of 3) of each triangle whose box meets the box
  // `low` .. `high`: for none of the three axes do all three corners lie below
  // `low` or all above `high`.
  template <class Visit>
  void Query(const vec3& low, const vec3& high, Visit&& visit) const {
    const std::size_t blocks = _blockLow.size();
    for (std::size_t b = 0; b < blocks; ++b) {
      if (!Meets(_blockLow[b], _blockHigh[b], low, high)) continue;
      const std::size_t end = std::min(_low.size(), (b + 1) * BlockSize);
      for (std::size_t t = b * BlockSize; t < end; ++t)
        if (Meets(_low[t], _high[t], low, high)) visit(static_cast<std::uint32_t>(t * 3));
    }
  }

 private:
  static constexpr std::size_t BlockSize = 16;

  static bool Meets(const vec3& boxLow, const vec3& boxHigh, const vec3& low, const vec3& high) {
    return !(boxHigh.x < low.x || boxHigh.y < low.y || boxHigh.z < low.z || boxLow.x > high.x || boxLow.y > high.y ||
             boxLow.z > high.z);
  }

  // Per triangle and per block of BlockSize triangles; an unusable triangle has an
  // inverted (empty) box.
  std::vector<vec3> _low, _high;
  std::vector<vec3> _blockLow, _blockHigh;
  std::uint64_t _version = 0;
  std::uint32_t _indexStart = 0;
  std::uint32_t _indexCount = 0;
  std::size_t _vertexCount = 0;
  bool _built = false;
};

}  // namespace engine
