#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

class btTriangleIndexVertexArray;

namespace engine {

// A triangle mesh: ray hits report the triangle and the texture coordinate
// interpolated from the mesh's UVs. Meant for static geometry (the road); on a moving
// body it collides with the other shapes, not with other meshes. Rays hit both sides
// of a triangle. The mesh is copied when the shape is built; change it and call
// Mesh::MarkChanged to rebuild.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // The triangles (positions and indices; UVs for texture coordinates).
  std::shared_ptr<const Mesh> sharedMesh;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(vec3 scale, Log& log) override;
  ShapeKey GetShapeKey() const override;
  vec2 TextureCoordAt(int triangleIndex, vec3 shapePoint) const override;
  bool HasTriangles() const override { return true; }

 private:
  // The copy Bullet reads: positions at the object's scale, indices, UVs.
  std::vector<vec3> _positions;
  std::vector<int> _indices;
  std::vector<vec2> _uvs;
  std::unique_ptr<btTriangleIndexVertexArray> _triangles;
};

}  // namespace engine
