#include "game/world/SnowField.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"

namespace {

using engine::vec3;

constexpr float kRoadWidth = 12.0f;

TEST(SnowField, LiesUnderTheRoadRisesToARimAtItsEdgesAndClimbsAway) {
  EXPECT_LT(SnowField::Height(0.0f, kRoadWidth), -0.1f);
  EXPECT_LT(SnowField::Height(5.5f, kRoadWidth), -0.05f);
  // The rim stands clear of the road just past its edge, on both sides.
  EXPECT_GT(SnowField::Height(6.6f, kRoadWidth), 0.15f);
  EXPECT_GT(SnowField::Height(-6.6f, kRoadWidth), 0.15f);
  // Behind the rim the trough, then slopes that keep rising.
  EXPECT_LT(SnowField::Height(8.5f, kRoadWidth), 0.0f);
  EXPECT_GT(SnowField::Height(60.0f, kRoadWidth), 3.0f);
  EXPECT_GT(SnowField::Height(SnowField::Reach, kRoadWidth), SnowField::Height(60.0f, kRoadWidth));
  // The start and finish areas lie level with the road across it.
  EXPECT_NEAR(SnowField::Height(0.0f, kRoadWidth, 1.0f), 0.0f, 0.05f);
  EXPECT_NEAR(SnowField::Height(6.6f, kRoadWidth, 1.0f), 0.0f, 0.05f);
}

class SnowFieldMesh : public testing::Test {
 protected:
  void SetUp() override {
    spline = &scene.CreateObject("Road").AddComponent<engine::Spline>();
    spline->SetPoints({{vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f)},
                       {vec3(8.0f, -6.0f, 60.0f), vec3(0.0f, 1.0f, 0.0f)},
                       {vec3(-4.0f, -12.0f, 120.0f), vec3(0.0f, 1.0f, 0.0f)}});
  }
  engine::Scene scene;
  engine::Spline* spline = nullptr;
};

TEST_F(SnowFieldMesh, FacesUpEverywhereAndRunsOnPastBothEndsOfTheRoad) {
  const engine::Mesh mesh = SnowField::Build(*spline, kRoadWidth);
  ASSERT_GT(mesh.VertexCount(), 0);
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    ASSERT_TRUE(std::isfinite(mesh.positions[i].x + mesh.positions[i].y + mesh.positions[i].z)) << i;
    ASSERT_GT(mesh.normals[i].y, 0.2f) << "vertex " << i << " faces away from the sky";
  }
  const engine::Bounds& bounds = mesh.GetBounds();
  EXPECT_LT(bounds.min.z, -SnowField::RunOut * 0.9f);
  EXPECT_GT(bounds.max.z, 120.0f + SnowField::RunOut * 0.9f);
  EXPECT_GT(bounds.max.x - bounds.min.x, SnowField::Reach * 1.8f);
}

TEST_F(SnowFieldMesh, TheFinishAreaRunsOnLevelWithTheRoadsEnd) {
  const float length = spline->CalculateLength();
  float flat = 0.0f;
  const engine::SplineSample end = spline->Evaluate(1.0);
  const engine::SplineSample beyond = SnowField::CentreAt(*spline, length + 30.0f, length, flat);
  EXPECT_EQ(flat, 1.0f);
  EXPECT_NEAR(beyond.position.y, end.position.y, 1e-3f);
  EXPECT_NEAR(glm::distance(beyond.position, end.position), 30.0f, 1e-2f);
  const vec3 ground = SnowField::PointAt(beyond, 0.0f, kRoadWidth, SnowField::FarRight(*spline), flat);
  EXPECT_NEAR(ground.y, end.position.y, 0.05f);
}

}  // namespace
