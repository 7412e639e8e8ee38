#include "game/paint/RoadSegmentRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "PaintTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/Shader.h"
#include "game/paint/PaintManager.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec3;
using painttest::ReadPixels;
using painttest::Road;

// World point at the centre of texel (column, row) of segment 0 of a two-segment
// straight road (60 units long); segment 1 continues at z 60.
vec3 TexelCentre(int column, int row, int segment = 0) {
  return vec3(-7.0f + (column + 0.5f) * 14.0f / 96.0f, 0.0f, 60.0f * segment + (row + 0.5f) * 60.0f / 256.0f);
}

// Segment 0 starts as snow, segment 1 with level ice in mask rows 100 .. 139.
class RoadSegmentRendererGl : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    road = std::make_unique<Road>(
        2, std::vector<std::shared_ptr<engine::Texture2D>>{painttest::MaskWithIceRows(96, 256, 0, 0),
                                                           painttest::MaskWithIceRows(96, 256, 100, 140)});
    manager = road->scene.CreateObject("Paint Manager").AddComponent<PaintManager>();
    road->placer->LoadLevelTextures();
  }

  RoadSegmentRenderer& Renderer(int segment) const {
    return *road->Segment(segment).GetSceneObject().GetComponent<RoadSegmentRenderer>();
  }

  // Draws the segment once, as a camera does, so its runs are worked out.
  void Draw(int segment) const { Renderer(segment).Render(engine::RenderView{}); }

  // Fails for every triangle drawn with the snow-only shader that reads (bilinear,
  // within one row of its texture coordinates) a mask row with any blue in it.
  // Returns the number of mask rows with blue.
  int ExpectNoSnowTriangleReadsBlue(int segment) const {
    const RoadSegmentRenderer& renderer = Renderer(segment);
    const engine::Mesh& mesh = *renderer.GetMesh();
    const std::vector<std::uint8_t> mask = ReadPixels(*road->Segment(segment).GetMask());
    std::vector<bool> blueRow(Paintable::TEXTURE_HEIGHT, false);
    for (int row = 0; row < Paintable::TEXTURE_HEIGHT; ++row)
      for (int column = 0; column < Paintable::TEXTURE_WIDTH; ++column)
        if (painttest::BlueAt(mask, column, row) > 0) blueRow[static_cast<std::size_t>(row)] = true;
    const auto& runs = renderer.GetRuns();
    EXPECT_FALSE(runs.empty());
    EXPECT_LE(static_cast<int>(runs.size()), RoadSegmentRenderer::MaxRuns);
    std::uint32_t next = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      EXPECT_EQ(runs[r].indexStart, next) << "runs cover the mesh in order";
      next = runs[r].indexStart + runs[r].indexCount;
      if (renderer.IsIceRun(static_cast<int>(r))) continue;
      for (std::uint32_t i = runs[r].indexStart; i + 2 < next; i += 3) {
        float low = 1.0f, high = 0.0f;
        for (std::uint32_t k = 0; k < 3; ++k) {
          low = std::min(low, mesh.uvs[mesh.indices[i + k]].y);
          high = std::max(high, mesh.uvs[mesh.indices[i + k]].y);
        }
        // Rows whose centres lie within one row of the triangle's texture coordinates.
        const int from = std::max(0, static_cast<int>(std::ceil(low * Paintable::TEXTURE_HEIGHT - 1.5f)));
        const int to = std::min(Paintable::TEXTURE_HEIGHT - 1,
                                static_cast<int>(std::floor(high * Paintable::TEXTURE_HEIGHT + 0.5f)));
        for (int row = from; row <= to; ++row)
          EXPECT_FALSE(blueRow[static_cast<std::size_t>(row)]) << "snow triangle reads blue row " << row;
      }
    }
    EXPECT_EQ(next, mesh.indices.size());
    return static_cast<int>(std::count(blueRow.begin(), blueRow.end(), true));
  }

  int IceRunCount(int segment) const {
    int count = 0;
    for (int r = 0; r < static_cast<int>(Renderer(segment).GetRuns().size()); ++r)
      count += Renderer(segment).IsIceRun(r) ? 1 : 0;
    return count;
  }

  std::unique_ptr<Road> road;
  engine::Ref<PaintManager> manager;
};

TEST_F(RoadSegmentRendererGl, ClearSegmentIsOneSnowRunAndLevelIceRowsAreDrawnWithTheRoadShader) {
  ASSERT_NE(Renderer(0).GetSnowMaterial(), nullptr);
  EXPECT_TRUE(Renderer(0).GetSnowMaterial()->GetShader()->IsValid());
  EXPECT_NE(Renderer(0).GetSnowMaterial()->GetShader(), Renderer(0).GetSharedMaterial()->GetShader());
  Draw(0);
  Draw(1);
  ASSERT_EQ(Renderer(0).GetRuns().size(), 1u);
  EXPECT_FALSE(Renderer(0).IsIceRun(0));
  // The level's ice rows, drawn from the segment's start (the shorter snow end),
  // then snow.
  ASSERT_EQ(Renderer(1).GetRuns().size(), 2u);
  EXPECT_TRUE(Renderer(1).IsIceRun(0));
  EXPECT_FALSE(Renderer(1).IsIceRun(1));
  ExpectNoSnowTriangleReadsBlue(1);
}

TEST_F(RoadSegmentRendererGl, FirstStrokeSwitchesItsRowsToTheRoadShaderOnTheNextDraw) {
  Draw(0);
  manager->Paint(road->Segment(0), TexelCentre(30, 220), TexelCentre(60, 230), 1.5f, 0.5f, 1.0f);
  Draw(0);
  EXPECT_EQ(IceRunCount(0), 1);
  ExpectNoSnowTriangleReadsBlue(0);
  // The ice rows stay near the stroke: most of the segment is still snow.
  const auto& runs = Renderer(0).GetRuns();
  std::uint32_t snow = 0;
  for (std::size_t r = 0; r < runs.size(); ++r)
    snow += Renderer(0).IsIceRun(static_cast<int>(r)) ? 0 : runs[r].indexCount;
  EXPECT_GT(snow, Renderer(0).GetMesh()->indices.size() * 3 / 4);
}

// Strokes of several shapes, some crossing into the next segment or reaching past
// the road's side: no snow triangle may read a texel any of them painted.
struct StrokeCase {
  vec3 start, end;
  float radius;
};

class StrokeRows : public RoadSegmentRendererGl, public ::testing::WithParamInterface<std::vector<StrokeCase>> {};

TEST_P(StrokeRows, NoSnowTriangleReadsAPaintedTexel) {
  for (const StrokeCase& stroke : GetParam())
    for (int segment = 0; segment < 2; ++segment)
      manager->Paint(road->Segment(segment), stroke.start, stroke.end, stroke.radius, 0.5f, 1.0f);
  Draw(0);
  EXPECT_GT(ExpectNoSnowTriangleReadsBlue(0), 0) << "the strokes paint segment 0";
  Draw(1);
  ExpectNoSnowTriangleReadsBlue(1);
}

INSTANTIATE_TEST_SUITE_P(RoadSegmentRenderer, StrokeRows,
                         ::testing::Values(
                             // A dab in the middle of segment 0.
                             std::vector<StrokeCase>{{TexelCentre(48, 128), TexelCentre(48, 128), 1.5f}},
                             // A long line across the border of the two segments.
                             std::vector<StrokeCase>{{TexelCentre(10, 200), TexelCentre(80, 40, 1), 1.5f}},
                             // Dabs at the very ends of segment 0 and off the road's side.
                             std::vector<StrokeCase>{{TexelCentre(0, 0), TexelCentre(0, 0), 2.0f},
                                                     {TexelCentre(95, 255), TexelCentre(95, 255), 2.0f},
                                                     {vec3(-8.0f, 0.0f, 30.0f), vec3(-8.0f, 0.0f, 30.0f), 1.5f}},
                             // Five dabs spread along the segment: more runs than a segment is drawn in.
                             std::vector<StrokeCase>{{TexelCentre(20, 20), TexelCentre(20, 20), 1.0f},
                                                     {TexelCentre(40, 70), TexelCentre(40, 70), 1.0f},
                                                     {TexelCentre(60, 120), TexelCentre(60, 120), 1.0f},
                                                     {TexelCentre(20, 170), TexelCentre(20, 170), 1.0f},
                                                     {TexelCentre(70, 230), TexelCentre(70, 230), 1.0f}}));

TEST_F(RoadSegmentRendererGl, LevelReloadWithClearMasksDrawsSnowOnlyAgain) {
  manager->Paint(road->Segment(1), TexelCentre(48, 30, 1), TexelCentre(48, 30, 1), 1.5f, 0.5f, 1.0f);
  Draw(1);
  ASSERT_GT(IceRunCount(1), 0);
  road->placer->SetLevelTextures(
      {painttest::MaskWithIceRows(96, 256, 0, 0), painttest::MaskWithIceRows(96, 256, 0, 0)});
  road->placer->LoadLevelTextures();
  Draw(1);
  ASSERT_EQ(Renderer(1).GetRuns().size(), 1u);
  EXPECT_FALSE(Renderer(1).IsIceRun(0));
}

}  // namespace
