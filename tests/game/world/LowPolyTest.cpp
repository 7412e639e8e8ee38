#include "game/world/LowPoly.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::vec3;
using engine::vec4;

// The corners of triangle `t` of `mesh`.
struct Corners {
  vec3 p[3];
};

Corners CornersOf(const engine::Mesh& mesh, int t) {
  Corners c;
  for (int k = 0; k < 3; ++k) c.p[k] = mesh.positions[mesh.indices[static_cast<std::size_t>(t * 3 + k)]];
  return c;
}

// Whether `b` is `a` with its corners turned round (the same triangle, wound the same way).
bool SameTriangle(const Corners& a, const Corners& b) {
  for (int turn = 0; turn < 3; ++turn)
    if (a.p[0] == b.p[turn] && a.p[1] == b.p[(turn + 1) % 3] && a.p[2] == b.p[(turn + 2) % 3]) return true;
  return false;
}

TEST(LowPolyShareCorners, FlatTrianglesShareCornersAndKeepTheirLightOnTheirLastCornerSmoothOnesAreKept) {
  // Flat cones in two colours (corners shared by many faces), a flat box (more faces
  // than corners: some need a corner of their own) and a smooth ball.
  engine::Mesh mesh;
  LowPoly::Cone(mesh, vec3(0.0f), 1.0f, 2.0f, 6, vec4(0.1f, 0.5f, 0.3f, 1.0f));
  LowPoly::Cone(mesh, vec3(0.0f, 1.0f, 0.0f), 0.5f, 1.0f, 6, vec4(1.0f));
  engine::MeshBuilder::Append(mesh, engine::MeshBuilder::Box(vec3(1.0f), vec4(0.4f, 0.3f, 0.2f, 1.0f)),
                              glm::mat4(1.0f));
  const int flatTriangles = mesh.TriangleCount();
  engine::MeshBuilder::Append(mesh, engine::MeshBuilder::Ellipsoid(vec3(0.5f), 8, 4, vec4(1.0f, 0.6f, 0.1f, 1.0f)),
                              glm::mat4(1.0f));

  const engine::Mesh shared = LowPoly::ShareCorners(mesh);
  ASSERT_EQ(shared.TriangleCount(), mesh.TriangleCount());
  ASSERT_EQ(shared.uvs.size(), shared.positions.size());
  EXPECT_LT(shared.VertexCount(), mesh.VertexCount() * 3 / 4);
  for (int t = 0; t < mesh.TriangleCount(); ++t) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(SameTriangle(CornersOf(mesh, t), CornersOf(shared, t)));
    const std::uint32_t original = mesh.indices[static_cast<std::size_t>(t * 3)];
    if (t < flatTriangles) {
      // Lit from its last corner, which is its own and marked flat.
      const std::uint32_t last = shared.indices[static_cast<std::size_t>(t * 3 + 2)];
      EXPECT_EQ(shared.normals[last], mesh.normals[original]);
      EXPECT_EQ(shared.colors[last], mesh.colors[original]);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(shared.uvs[shared.indices[static_cast<std::size_t>(t * 3 + k)]].x, 1.0f);
      for (int other = 0; other < t; ++other)
        EXPECT_NE(shared.indices[static_cast<std::size_t>(other * 3 + 2)], last) << "last corner of two triangles";
    } else {
      // Lit corner by corner, as before.
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t from = mesh.indices[static_cast<std::size_t>(t * 3 + k)];
        const std::uint32_t to = shared.indices[static_cast<std::size_t>(t * 3 + k)];
        EXPECT_EQ(shared.normals[to], mesh.normals[from]);
        EXPECT_EQ(shared.uvs[to].x, 0.0f);
      }
    }
  }
  EXPECT_EQ(shared.GetBounds().min, [&] {
    engine::Mesh copy = mesh;
    copy.RecalculateBounds();
    return copy.GetBounds().min;
  }());
}

}  // namespace
