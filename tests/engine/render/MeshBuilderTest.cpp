/*
 * Checks generated primitive meshes as plain geometry, without drawing. One table of shapes feeds
 * two parameterised tests: the first ties each triangle's index order to its normals and to its
 * place around the origin, the second compares the bounds with the expected size. A separate test
 * appends a mirrored cone, because a reflection can put index order and normals out of step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

struct Primitive {
  std::string name;
  std::function<Mesh()> build;
  // Full extent of the bounds, not the builder's arguments: the ellipsoid is built from half-axes
  // (1, 2, 0.5) and must measure (2, 4, 1).
  vec3 size;
};

class MeshBuilderTest : public ::testing::TestWithParam<Primitive> {};

TEST_P(MeshBuilderTest, TrianglesWindClockwiseFacingTheirNormals) {
  const Mesh mesh = GetParam().build();
  // An empty mesh would pass the loops below without checking anything.
  ASSERT_GT(mesh.TriangleCount(), 0);
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    const vec3 face = glm::cross(b - a, c - a);
    const vec3 normal =
        mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
    // Summing the corner normals judges smooth shapes by their average direction. Strictly above
    // zero also rejects a triangle without area, whose cross product is zero.
    ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
    // Outward: the face normal points away from the centre for these convex shapes.
    ASSERT_GE(glm::dot(face, (a + b + c) / 3.0f), -1e-5f) << "triangle " << i / 3;
  }
  for (const vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  for (const vec2& uv : mesh.uvs) {
    ASSERT_GE(uv.x, 0.0f);
    ASSERT_LE(uv.x, 1.0f);
    ASSERT_GE(uv.y, 0.0f);
    ASSERT_LE(uv.y, 1.0f);
  }
}

TEST_P(MeshBuilderTest, BoundsMatchRequestedSize) {
  const Mesh mesh = GetParam().build();
  const vec3 size = mesh.GetBounds().Size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
  // The outward check above measures from the origin, so it relies on the shapes being centred
  // there.
  EXPECT_NEAR(glm::length(mesh.GetBounds().Center()), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshBuilderTest,
    ::testing::Values(Primitive{"Box", [] { return MeshBuilder::Box(vec3(1, 2, 3)); }, vec3(1, 2, 3)},
                      Primitive{"Ellipsoid", [] { return MeshBuilder::Ellipsoid(vec3(1, 2, 0.5f), 16, 12); },
                                vec3(2, 4, 1)},
                      Primitive{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 16, 6); }, vec3(1, 3, 1)},
                      Primitive{"Cone", [] { return MeshBuilder::Cone(1.0f, 2.0f, 16); }, vec3(2, 2, 2)},
                      Primitive{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16); }, vec3(1, 2, 1)},
                      Primitive{"Quad", [] { return MeshBuilder::Quad(2.0f, 1.0f); }, vec3(2, 1, 0)},
                      Primitive{"Plane", [] { return MeshBuilder::Plane(4.0f, 6.0f, 3, 2); }, vec3(4, 0, 6)}),
    [](const ::testing::TestParamInfo<Primitive>& info) { return info.param.name; });

TEST(MeshBuilderAppendTest, MirroredAppendKeepsOutwardWinding) {
  Mesh target;
  const Mesh cone = MeshBuilder::Cone(1.0f, 2.0f, 12, vec4(1, 0, 0, 1));
  // Scaling x by -1 reverses the turn of each triangle, so Append has to swap the index order to
  // keep the cross product on the normals' side.
  MeshBuilder::Append(target, cone, glm::scale(glm::mat4(1.0f), vec3(-1.0f, 1.0f, 1.0f)));
  ASSERT_EQ(target.colors.size(), target.positions.size());
  for (std::size_t i = 0; i < target.indices.size(); i += 3) {
    const vec3 a = target.positions[target.indices[i]], b = target.positions[target.indices[i + 1]],
               c = target.positions[target.indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), target.normals[target.indices[i]]), -1e-6f);
  }
}

}  // namespace
}  // namespace engine
