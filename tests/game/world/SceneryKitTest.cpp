#include "game/world/SceneryKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "game/world/BackdropMeshes.h"
#include "game/world/SceneryLibrary.h"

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

// The kit's models as the game reads them from the content folder.
class SceneryKitTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
  }
  const engine::Model& Get(const std::string& kind) { return scene.GetSystem<SceneryLibrary>().Get(kind); }

  engine::Scene scene;
};

class SceneryKitKinds : public SceneryKitTest, public testing::WithParamInterface<const char*> {};

TEST_P(SceneryKitKinds, StandsOnTheGroundAtItsPoseWithOneShadowUnderIt) {
  ASSERT_TRUE(SceneryKit::IsKind(GetParam()));
  const engine::Model& piece = Get(GetParam());
  EXPECT_FALSE(piece.isFallback);
  EXPECT_TRUE(scene.GetLog().Captured().empty());
  engine::Mesh models, shadows;
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), vec3(10.0f, -3.0f, 40.0f));
  SceneryKit::Add(piece, pose, 1.2f, models, shadows);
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
  // The shadow lies flat under the piece, facing up, soft at its edges (texture
  // coordinates run across it) and partly see-through.
  for (std::size_t i = 0; i < shadows.positions.size(); ++i) {
    EXPECT_NEAR(shadows.positions[i].y, -3.0f, 0.2f);
    EXPECT_GT(shadows.normals[i].y, 0.99f);
    EXPECT_TRUE(shadows.uvs[i].x == 0.0f || shadows.uvs[i].x == 1.0f);
    EXPECT_GT(shadows.colors[i].w, 0.1f);
    EXPECT_LE(shadows.colors[i].w, 1.0f);
  }
  // Its shadow follows a slope when given one.
  engine::Mesh onSlope, slopeShadows;
  const vec3 slope = glm::normalize(vec3(0.4f, 1.0f, 0.0f));
  SceneryKit::Add(piece, pose, 1.2f, onSlope, slopeShadows, slope);
  EXPECT_GT(glm::dot(slopeShadows.normals[0], slope), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneryKitKinds,
                         testing::Values("pine", "pine_small", "pine_tall", "rock", "mound", "flag", "fence"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(SceneryKitTest, PineSizesGrowFromSmallToTall) {
  auto height = [this](const char* kind) {
    engine::Mesh models, shadows;
    SceneryKit::Add(Get(kind), glm::mat4(1.0f), 1.0f, models, shadows);
    models.RecalculateBounds();
    return models.GetBounds().max.y;
  };
  EXPECT_LT(height("pine_small"), height("pine"));
  EXPECT_LT(height("pine"), height("pine_tall"));
}

TEST_F(SceneryKitTest, PlacementsPickVariantsByPlaceAndEqualPlacesLookAlike) {
  std::set<std::vector<float>> looks;
  for (int i = 0; i < 12; ++i) {
    engine::Mesh models, shadows;
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), vec3(0.0f, 0.0f, static_cast<float>(i)));
    SceneryKit::Add(Get("rock"), pose, 1.0f, models, shadows);
    std::vector<float> heights;
    for (const vec3& p : models.positions) heights.push_back(p.y);
    looks.insert(heights);
    engine::Mesh again, againShadows;
    SceneryKit::Add(Get("rock"), pose, 1.0f, again, againShadows);
    EXPECT_EQ(again.positions, models.positions);
  }
  EXPECT_GE(looks.size(), 3u) << "the rocks along a road all look the same";
}

TEST(SceneryKit, UnknownKindsAreNotPartOfTheKit) {
  EXPECT_FALSE(SceneryKit::IsKind("palm"));
  EXPECT_FALSE(SceneryKit::IsKind(""));
  EXPECT_FALSE(SceneryKit::IsKind("Pine"));
}

TEST_F(SceneryKitTest, GatesFitTheirWidthAndHeight) {
  for (const char* kind : {"finish_arch", "start_gate"})
    for (float width : {11.0f, 14.0f, 18.0f}) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(width));
      engine::Mesh models, shadows;
      SceneryKit::AddGate(Get(kind), glm::mat4(1.0f), width, 6.5f, models, shadows);
      ExpectWellFormed(models);
      models.RecalculateBounds();
      // Posts' centres `width` apart, the balls on them 0.9 across.
      EXPECT_NEAR(models.GetBounds().Size().x, width + 0.9f, 0.1f);
      EXPECT_NEAR(models.GetBounds().min.y, 0.0f, 0.05f);
      // The posts' balls sit above the banner.
      EXPECT_GT(models.GetBounds().max.y, 6.5f + 0.9f);
      EXPECT_LT(models.GetBounds().max.y, 6.5f + 2.0f);
      EXPECT_EQ(shadows.VertexCount(), 8) << "one shadow under each post";
      for (const vec3& p : shadows.positions) EXPECT_NEAR(std::abs(p.x), width * 0.5f, 1.0f);
    }
  EXPECT_TRUE(scene.GetLog().Captured().empty());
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
