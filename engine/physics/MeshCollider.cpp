/*
 * Builds a Bullet triangle shape from a private, scaled copy of the mesh and interpolates UVs at
 * hit points from that same copy. Bullet reads the arrays in place, so they must outlive the shape
 * and stay unchanged while it is in use.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
  // The Bullet shape reads this collider's arrays: leave the world before they go.
  LeaveWorld();
}

Collider::ShapeKey MeshCollider::GetShapeKey() const {
  // The version is part of the key so that an edit to the same mesh object also counts as a
  // change.
  return {vec4(0.0f), sharedMesh.get(), sharedMesh ? sharedMesh->GetVersion() : 0};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(vec3 scale, Log& log) {
  // The old data goes first, so a failed build leaves no UVs and TextureCoordAt returns (0, 0).
  _triangles.reset();
  _positions.clear();
  _indices.clear();
  _uvs.clear();
  if (!sharedMesh) return nullptr;
  const Mesh& mesh = *sharedMesh;
  const std::size_t vertexCount = mesh.positions.size();
  if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) {
    log.Warning("MeshCollider on " + GetName() + ": the mesh has no whole triangles; it takes no part in physics");
    return nullptr;
  }
  // Each index is checked before Bullet gets the array, because a bad one would make it read past
  // the vertices.
  for (std::uint32_t index : mesh.indices) {
    if (index >= vertexCount) {
      log.Warning("MeshCollider on " + GetName() + ": a triangle index is out of range; it takes no part in physics");
      return nullptr;
    }
  }
  _positions.reserve(vertexCount);
  for (const vec3& p : mesh.positions) {
    if (!IsFinite(p)) {
      log.Warning("MeshCollider on " + GetName() + ": a vertex is not finite; it takes no part in physics");
      _positions.clear();
      return nullptr;
    }
    _positions.push_back(p * scale);
  }
  _indices.assign(mesh.indices.begin(), mesh.indices.end());
  // UVs are used only when there is one per vertex, since they share the position indices.
  if (mesh.uvs.size() == vertexCount) _uvs = mesh.uvs;

  btIndexedMesh part;
  // The part holds raw pointers into the vectors; resizing them later would leave the shape
  // reading freed memory.
  part.m_numTriangles = static_cast<int>(_indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(_indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(_positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(_positions.data());
  part.m_vertexStride = sizeof(vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  _triangles = std::make_unique<btTriangleIndexVertexArray>();
  _triangles->addIndexedMesh(part, PHY_INTEGER);
  return std::make_unique<btBvhTriangleMeshShape>(_triangles.get(), true, true);
}

vec2 MeshCollider::TextureCoordAt(int triangleIndex, vec3 shapePoint) const {
  // The last index of the triangle must exist: with 6 indices, triangle 1 ends at 5 and passes,
  // while triangle 2 would need 8.
  if (_uvs.empty() || triangleIndex < 0 || static_cast<std::size_t>(triangleIndex) * 3 + 2 >= _indices.size()) {
    return vec2(0.0f);
  }
  const int i0 = _indices[triangleIndex * 3];
  const int i1 = _indices[triangleIndex * 3 + 1];
  const int i2 = _indices[triangleIndex * 3 + 2];
  const vec3 a = _positions[i0];
  const vec3 e1 = _positions[i1] - a;
  const vec3 e2 = _positions[i2] - a;
  const vec3 p = shapePoint - a;
  // Barycentric coordinates of the point projected onto the triangle's plane.
  const float d11 = glm::dot(e1, e1);
  const float d12 = glm::dot(e1, e2);
  const float d22 = glm::dot(e2, e2);
  const float dp1 = glm::dot(p, e1);
  const float dp2 = glm::dot(p, e2);
  const float denominator = d11 * d22 - d12 * d12;
  // A triangle with no area has no barycentric coordinates, so its first corner's UV is used.
  if (denominator == 0.0f) return _uvs[i0];
  // At the second corner p equals e1, so w1 is 1, w2 and w0 are 0, and the result is that corner's
  // UV.
  const float w1 = (d22 * dp1 - d12 * dp2) / denominator;
  const float w2 = (d11 * dp2 - d12 * dp1) / denominator;
  const float w0 = 1.0f - w1 - w2;
  return _uvs[i0] * w0 + _uvs[i1] * w1 + _uvs[i2] * w2;
}

}  // namespace engine
