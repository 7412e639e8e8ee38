#include "game/world/SnowField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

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

// The parameter, cycled over the pieces, says which draw their far twin.
class SnowFieldMesh : public testing::TestWithParam<std::vector<bool>> {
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
  const std::vector<SnowField::Piece> twins = SnowField::Build(*spline, kRoadWidth);
  ASSERT_GT(twins.size(), 1u);
  std::vector<const engine::Mesh*> pieces;
  for (const SnowField::Piece& piece : twins) {
    // The far twin covers the same ground with far fewer triangles.
    EXPECT_LT(piece.far.TriangleCount(), piece.mesh.TriangleCount() * 3 / 5);
    pieces.push_back(&piece.mesh);
    pieces.push_back(&piece.far);
  }
  engine::Bounds bounds = pieces.front()->GetBounds();
  for (const engine::Mesh* piece : pieces) {
    const engine::Mesh& mesh = *piece;
    ASSERT_GT(mesh.TriangleCount(), 0);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      ASSERT_TRUE(std::isfinite(mesh.positions[i].x + mesh.positions[i].y + mesh.positions[i].z)) << i;
      ASSERT_GT(mesh.normals[i].y, 0.2f) << "vertex " << i << " faces away from the sky";
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                 c = mesh.positions[mesh.indices[t + 2]];
      ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " is wound to face down";
    }
    bounds.min = glm::min(bounds.min, mesh.GetBounds().min);
    bounds.max = glm::max(bounds.max, mesh.GetBounds().max);
  }
  EXPECT_LT(bounds.min.z, -SnowField::RunOut * 0.9f);
  EXPECT_GT(bounds.max.z, 120.0f + SnowField::RunOut * 0.9f);
  EXPECT_GT(bounds.max.x - bounds.min.x, SnowField::Reach * 1.8f);
}

// The pieces, their shared corners welded, make one surface whose only open edges run
// round its outline and round the opening under the road: no crack between pieces or
// where a coarser column meets a finer one, and the same normal on both sides of every
// seam, whichever twin each piece draws.
TEST_P(SnowFieldMesh, PiecesJoinWithoutCracksOrSeamsInTheLight) {
  const std::vector<SnowField::Piece> twins = SnowField::Build(*spline, kRoadWidth);
  ASSERT_GE(twins.size(), 3u);
  const std::vector<bool>& far = GetParam();
  std::vector<engine::Mesh> pieces;
  for (std::size_t i = 0; i < twins.size(); ++i) pieces.push_back(far[i % far.size()] ? twins[i].far : twins[i].mesh);
  std::map<std::tuple<float, float, float>, int> ids;
  std::map<int, vec3> normals;
  std::vector<vec3> positions;
  std::map<std::pair<int, int>, int> edges;
  for (const engine::Mesh& mesh : pieces) {
    std::vector<int> welded;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      const vec3& p = mesh.positions[i];
      const auto [it, added] = ids.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(ids.size()));
      welded.push_back(it->second);
      if (added) {
        normals[it->second] = mesh.normals[i];
        positions.push_back(p);
      } else {
        ASSERT_LT(glm::distance(normals[it->second], mesh.normals[i]), 1e-5f) << "a seam in the light at " << i;
      }
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
      for (int k = 0; k < 3; ++k) {
        const int a = welded[mesh.indices[t + k]], b = welded[mesh.indices[t + (k + 1) % 3]];
        ++edges[std::minmax(a, b)];
      }
  }
  std::map<int, std::vector<int>> open;
  for (const auto& [edge, count] : edges) {
    ASSERT_LE(count, 2) << "an edge shared by more than two triangles";
    if (count == 1) {
      open[edge.first].push_back(edge.second);
      open[edge.second].push_back(edge.first);
    }
  }
  ASSERT_FALSE(open.empty());
  for (const auto& [vertex, next] : open) ASSERT_EQ(next.size(), 2u) << "an open border branches or ends";
  // Walk the open borders as loops: the outline and the opening the road covers.
  std::map<int, bool> seen;
  std::vector<float> loopWidths;
  for (const auto& [start, unused] : open) {
    if (seen[start]) continue;
    float low = 1e9f, high = -1e9f;
    int previous = -1, at = start;
    do {
      seen[at] = true;
      low = std::min(low, positions[at].x);
      high = std::max(high, positions[at].x);
      const std::vector<int>& next = open[at];
      const int step = next[0] != previous ? next[0] : next[1];
      previous = at;
      at = step;
    } while (at != start);
    loopWidths.push_back(high - low);
  }
  ASSERT_EQ(loopWidths.size(), 2u) << "open edges inside the field: a crack";
  // The opening is no wider than the road (the road runs along z here, give or take its bends).
  EXPECT_LT(std::min(loopWidths[0], loopWidths[1]), kRoadWidth + 16.0f);
  EXPECT_GT(std::max(loopWidths[0], loopWidths[1]), SnowField::Reach * 1.8f);
}

INSTANTIATE_TEST_SUITE_P(NearAndFarTwins, SnowFieldMesh,
                         testing::Values(std::vector<bool>{false}, std::vector<bool>{true},
                                         std::vector<bool>{false, true}, std::vector<bool>{true, false}));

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
