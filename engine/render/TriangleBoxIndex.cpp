/*
 * Builds a two-level set of boxes over a run of triangles: one per triangle and one per block of
 * consecutive triangles, so a query can skip a whole block with one test. Build also stores the
 * mesh version, range and vertex count, which Holds compares to tell whether the boxes still
 * apply.
 */
#include "engine/render/TriangleBoxIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// Low and high corners of the box round a and b, per axis. An axis where either is
// not a number gets NaN at both ends, which no box comparison rules out.
void Grow(vec3& low, vec3& high, const vec3& p) {
  for (int axis = 0; axis < 3; ++axis) {
    // Once an axis is NaN it stays so, whatever corners follow.
    if (std::isnan(p[axis]) || std::isnan(low[axis])) {
      low[axis] = high[axis] = std::numeric_limits<float>::quiet_NaN();
      continue;
    }
    low[axis] = std::min(low[axis], p[axis]);
    high[axis] = std::max(high[axis], p[axis]);
  }
}

}  // namespace

bool TriangleBoxIndex::Holds(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount) const {
  return _built && _version == mesh.GetVersion() && _indexStart == indexStart && _indexCount == indexCount &&
         _vertexCount == mesh.positions.size();
}

void TriangleBoxIndex::Clear() {
  _low.clear();
  _high.clear();
  _blockLow.clear();
  _blockHigh.clear();
  _built = false;
}

void TriangleBoxIndex::Build(const Mesh& mesh, std::uint32_t indexStart, std::uint32_t indexCount) {
  Clear();
  _version = mesh.GetVersion();
  _indexStart = indexStart;
  _indexCount = indexCount;
  _vertexCount = mesh.positions.size();
  _built = true;
  const std::size_t triangles = indexCount / 3;
  _low.resize(triangles);
  _high.resize(triangles);
  // Rounds up so a partly filled last block gets a box: 40 triangles make 3 blocks of 16.
  const std::size_t blocks = (triangles + BlockSize - 1) / BlockSize;
  _blockLow.assign(blocks, vec3(Infinity));
  _blockHigh.assign(blocks, vec3(-Infinity));
  for (std::size_t t = 0; t < triangles; ++t) {
    vec3 low(Infinity), high(-Infinity);
    bool usable = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t at = indexStart + t * 3 + k;
      // A position past the index list becomes the largest 32-bit value, so the range check below
      // rejects it.
      const std::size_t vertex = mesh.indices.empty() ? at : (at < mesh.indices.size() ? mesh.indices[at] : ~0u);
      if (vertex >= _vertexCount) {
        usable = false;
        break;
      }
      Grow(low, high, mesh.positions[vertex]);
    }
    // Earlier corners may already have grown the box, so it is put back to the inverted one.
    if (!usable) {
      low = vec3(Infinity);
      high = vec3(-Infinity);
    }
    _low[t] = low;
    _high[t] = high;
    // Growing the block by an inverted box would stretch it to infinity both ways, and it would no
    // longer rule anything out.
    if (!usable) continue;
    Grow(_blockLow[t / BlockSize], _blockHigh[t / BlockSize], low);
    Grow(_blockLow[t / BlockSize], _blockHigh[t / BlockSize], high);
  }
}

}  // namespace engine
