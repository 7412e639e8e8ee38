/*
 * Derives data from a mesh's arrays: bounds, smooth normals and two lookup structures rebuilt on
 * demand. The lookups ask their cache whether it still matches the mesh and the arguments, so
 * array edits must be followed by MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

const TriangleBoxIndex& Mesh::GetTriangleBoxes(std::uint32_t indexStart, std::uint32_t indexCount) const {
  // One index is kept, so a call with another range changes what earlier returned references see.
  if (!_triangleBoxes.Holds(*this, indexStart, indexCount)) _triangleBoxes.Build(*this, indexStart, indexCount);
  return _triangleBoxes;
}

const TextureSpaceTriangles& Mesh::GetTextureSpaceTriangles(std::uint32_t indexStart, std::uint32_t indexCount,
                                                            const glm::mat4& model, int width, int height) const {
  if (!_textureSpaceTriangles.Holds(*this, indexStart, indexCount, model, width, height))
    _textureSpaceTriangles.Build(*this, indexStart, indexCount, model, width, height);
  return _textureSpaceTriangles;
}

SubMesh Mesh::GetSubMesh(int index) const {
  // Without sub-meshes `index` is ignored; otherwise one out of range throws std::out_of_range.
  if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  return subMeshes.at(static_cast<std::size_t>(index));
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    _bounds = {};
    return;
  }
  _bounds.min = _bounds.max = positions[0];
  for (const vec3& p : positions) {
    _bounds.min = glm::min(_bounds.min, p);
    _bounds.max = glm::max(_bounds.max, p);
  }
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Clockwise winding in a left-handed frame: (b - a) x (c - a) points to the front.
    const vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (vec3& n : normals) n = Math::Normalized(n);
  MarkChanged();
}

}  // namespace engine
