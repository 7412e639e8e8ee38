#include "game/world/SceneryKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "game/world/BackdropMeshes.h"

namespace {

using engine::vec3;

// Every attribute array as long as the positions (the GPU upload reads them side by
// side) and three indices per triangle, all in range.
void ExpectWellFormed(const engine::Mesh& mesh) {
  ASSERT_GT(mesh.VertexCount(), 0);
  EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
  EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
  EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
}

class SceneryKitKinds : public testing::TestWithParam<const char*> {};

TEST_P(SceneryKitKinds, StandsOnTheGroundAtItsPoseWithOneShadowUnderIt) {
  engine::Mesh models, shadows;
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), vec3(10.0f, -3.0f, 40.0f));
  ASSERT_TRUE(SceneryKit::IsKind(GetParam()));
  SceneryKit::Add(GetParam(), pose, 1.2f, models, shadows);
  ExpectWellFormed(models);
  ExpectWellFormed(shadows);
  EXPECT_EQ(shadows.VertexCount(), 4);
  models.RecalculateBounds();
  const engine::Bounds& bounds = models.GetBounds();
  // It reaches the ground (it may sit a little in the snow) and stands up from it.
  EXPECT_LE(bounds.min.y, -3.0f + 0.05f) << "the piece floats";
  EXPECT_GE(bounds.min.y, -3.0f - 1.0f) << "the piece is sunk";
  EXPECT_GT(bounds.max.y, -2.5f);
  EXPECT_NEAR(bounds.Center().x, 10.0f, 3.0f);
  EXPECT_NEAR(bounds.Center().z, 40.0f, 3.0f);
  // The shadow lies flat under the piece, facing up.
  for (std::size_t i = 0; i < shadows.positions.size(); ++i) {
    EXPECT_NEAR(shadows.positions[i].y, -3.0f, 0.2f);
    EXPECT_GT(shadows.normals[i].y, 0.99f);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneryKitKinds,
                         testing::Values("pine", "pine_small", "pine_tall", "rock", "mound", "flag", "fence"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(SceneryKit, PineSizesGrowFromSmallToTall) {
  auto height = [](const char* kind) {
    engine::Mesh models, shadows;
    SceneryKit::Add(kind, glm::mat4(1.0f), 1.0f, models, shadows);
    models.RecalculateBounds();
    return models.GetBounds().max.y;
  };
  EXPECT_LT(height("pine_small"), height("pine"));
  EXPECT_LT(height("pine"), height("pine_tall"));
}

TEST(SceneryKit, UnknownKindsAreNotPartOfTheKit) {
  EXPECT_FALSE(SceneryKit::IsKind("palm"));
  EXPECT_FALSE(SceneryKit::IsKind(""));
  EXPECT_FALSE(SceneryKit::IsKind("Pine"));
}

TEST(SceneryKit, GatesSpanTheirWidthAtTheirHeight) {
  for (bool finish : {true, false}) {
    engine::Mesh models, shadows;
    SceneryKit::AddGate(glm::mat4(1.0f), 14.0f, 6.0f, finish, models, shadows);
    ExpectWellFormed(models);
    models.RecalculateBounds();
    EXPECT_GT(models.GetBounds().Size().x, 14.0f);
    EXPECT_GT(models.GetBounds().max.y, 6.0f);
    EXPECT_EQ(shadows.VertexCount(), 8) << "one shadow under each post";
  }
}

TEST(BackdropMeshes, SkyAndMountainsAreWellFormedAndInsideTheCamerasReach) {
  const engine::Mesh sky = BackdropMeshes::Sky();
  const engine::Mesh mountains = BackdropMeshes::Mountains();
  ExpectWellFormed(sky);
  ExpectWellFormed(mountains);
  for (const engine::Mesh* mesh : {&sky, &mountains})
    for (const vec3& p : mesh->positions) ASSERT_LT(glm::length(p), 990.0f) << "beyond the far plane";
  // Clouds are marked for the sky shader by an alpha of 1; the dome has 0.
  const auto clouds = std::count_if(sky.colors.begin(), sky.colors.end(), [](engine::vec4 c) { return c.w > 0.5f; });
  EXPECT_GT(clouds, 0);
  // Haze amounts lie in 0..1.
  for (const engine::vec2& uv : mountains.uvs) ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f);
}

TEST(BackdropMeshes, MountainsStandAllRoundTheCamera) {
  const engine::Mesh mountains = BackdropMeshes::Mountains();
  // Some geometry rises above the camera's height in every 30-degree sector.
  bool sectors[12] = {};
  for (const vec3& p : mountains.positions)
    if (p.y > 20.0f) {
      const float angle = std::atan2(p.x, p.z) + 3.14159265f;
      sectors[std::min(11, static_cast<int>(angle / (2.0f * 3.14159265f) * 12.0f))] = true;
    }
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(sectors[i]) << "sector " << i << " has no mountain";
}

}  // namespace
