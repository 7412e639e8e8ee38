#include "game/paint/RoadSegmentRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "PaintTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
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

// A level mask of snow with blue (ice) in each rectangle of `patches`.
std::shared_ptr<engine::Texture2D> MaskWithIcePatches(int width, int height,
                                                      const std::vector<engine::TexelRect>& patches,
                                                      engine::WrapMode wrap = engine::WrapMode::Clamp) {
  auto texture = painttest::MaskWithIceRows(width, height, 0, 0);
  for (const engine::TexelRect& patch : patches)
    for (int y = patch.y0; y < patch.y1; ++y)
      for (int x = patch.x0; x < patch.x1; ++x) texture->SetPixel(x, y, engine::vec4(0, 0, 1, 1));
  texture->SetWrapMode(wrap);
  texture->Apply();
  return texture;
}

// Segment 0 starts as snow, segment 1 with two small patches of level ice.
class RoadSegmentRendererGl : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    Build(MaskWithIcePatches(96, 256, {{10, 100, 14, 110}, {60, 30, 66, 34}}));
  }

  void Build(std::shared_ptr<engine::Texture2D> secondLevelMask) {
    road = std::make_unique<Road>(2, std::vector<std::shared_ptr<engine::Texture2D>>{
                                         painttest::MaskWithIceRows(96, 256, 0, 0), std::move(secondLevelMask)});
    manager = road->scene.CreateObject("Paint Manager").AddComponent<PaintManager>();
    road->placer->LoadLevelTextures();
  }

  RoadSegmentRenderer& Renderer(int segment) const {
    return *road->Segment(segment).GetSceneObject().GetComponent<RoadSegmentRenderer>();
  }

  // Draws the segment once, as a camera does, so its order is worked out.
  void Draw(int segment) const { Renderer(segment).Render(engine::RenderView{}); }

  std::uint32_t IceIndices(int segment) const { return Renderer(segment).GetIceIndexCount(); }
  std::uint32_t AllIndices(int segment) const {
    return static_cast<std::uint32_t>(Renderer(segment).GetMesh()->indices.size());
  }

  // Fails for every triangle drawn with the snow-only shader that reads (bilinear:
  // the texels whose centres lie within one texel of its texture coordinates) a
  // mask texel with any blue in it, and when the drawn triangles are not the
  // mesh's. Returns the number of mask texels with blue.
  int ExpectNoSnowTriangleReadsBlue(int segment) const {
    constexpr int width = Paintable::TEXTURE_WIDTH, height = Paintable::TEXTURE_HEIGHT;
    const RoadSegmentRenderer& renderer = Renderer(segment);
    const engine::Mesh& mesh = *renderer.GetMesh();
    const std::vector<std::uint8_t> mask = ReadPixels(*road->Segment(segment).GetMask());
    const std::vector<std::uint32_t>& drawn = renderer.GetDrawIndices();
    EXPECT_EQ(drawn.size(), mesh.indices.size());
    EXPECT_LE(renderer.GetIceIndexCount(), drawn.size());
    for (std::uint32_t i = renderer.GetIceIndexCount(); i + 2 < drawn.size(); i += 3) {
      engine::vec2 low(1.0f), high(0.0f);
      for (std::uint32_t k = 0; k < 3; ++k) {
        low = glm::min(low, mesh.uvs[drawn[i + k]]);
        high = glm::max(high, mesh.uvs[drawn[i + k]]);
      }
      const int columnFrom = std::max(0, static_cast<int>(std::ceil(low.x * width - 1.5f)));
      const int columnTo = std::min(width - 1, static_cast<int>(std::floor(high.x * width + 0.5f)));
      const int rowFrom = std::max(0, static_cast<int>(std::ceil(low.y * height - 1.5f)));
      const int rowTo = std::min(height - 1, static_cast<int>(std::floor(high.y * height + 0.5f)));
      for (int row = rowFrom; row <= rowTo; ++row)
        for (int column = columnFrom; column <= columnTo; ++column)
          EXPECT_EQ(painttest::BlueAt(mask, column, row), 0)
              << "snow triangle " << i / 3 << " reads blue at column " << column << ", row " << row;
    }
    // The same triangles, each with its corners in their order, only reordered.
    const auto triangles = [](const std::vector<std::uint32_t>& indices) {
      std::vector<std::array<std::uint32_t, 3>> list;
      for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        list.push_back({indices[i], indices[i + 1], indices[i + 2]});
      std::sort(list.begin(), list.end());
      return list;
    };
    EXPECT_EQ(triangles(drawn), triangles(mesh.indices));
    int blue = 0;
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) blue += painttest::BlueAt(mask, column, row) > 0 ? 1 : 0;
    return blue;
  }

  std::unique_ptr<Road> road;
  engine::Ref<PaintManager> manager;
};

TEST_F(RoadSegmentRendererGl, ClearSegmentIsAllSnowAndLevelIcePatchesTakeOnlyTheTrianglesNearThem) {
  ASSERT_NE(Renderer(0).GetSnowMaterial(), nullptr);
  EXPECT_TRUE(Renderer(0).GetSnowMaterial()->GetShader()->IsValid());
  EXPECT_NE(Renderer(0).GetSnowMaterial()->GetShader(), Renderer(0).GetSharedMaterial()->GetShader());
  Draw(0);
  Draw(1);
  EXPECT_EQ(IceIndices(0), 0u);
  EXPECT_GT(IceIndices(1), 0u);
  // Two patches a few texels across: a few of the mesh's rows, and in them only
  // the columns the patches lie in.
  EXPECT_LT(IceIndices(1), AllIndices(1) / 8);
  EXPECT_GT(ExpectNoSnowTriangleReadsBlue(1), 0);
}

TEST_F(RoadSegmentRendererGl, StrokeSwitchesItsTrianglesOnTheNextDrawAndLeavesTheRoadsSidesSnow) {
  Draw(0);
  const std::uint64_t changes = Renderer(0).GetOrderChanges();
  // A trail down the middle of the whole segment.
  manager->Paint(road->Segment(0), TexelCentre(48, 2), TexelCentre(48, 253), 1.5f, 0.5f, 1.0f);
  Draw(0);
  EXPECT_GT(ExpectNoSnowTriangleReadsBlue(0), 0);
  EXPECT_EQ(Renderer(0).GetOrderChanges(), changes + 1);
  EXPECT_GT(IceIndices(0), 0u);
  // The two middle quads of the four across are ice, the outer two stay snow.
  EXPECT_LE(IceIndices(0), AllIndices(0) / 2);
  // The same stroke again reaches no texel that was not listed: the order is kept
  // and nothing is sent to the GPU again.
  manager->Paint(road->Segment(0), TexelCentre(48, 2), TexelCentre(48, 253), 1.5f, 0.5f, 1.0f);
  Draw(0);
  EXPECT_EQ(Renderer(0).GetOrderChanges(), changes + 1);
}

TEST_F(RoadSegmentRendererGl, DrawLeavesOutTrianglesBehindTheCameraAndKeepsEveryOneInView) {
  manager->Paint(road->Segment(0), TexelCentre(48, 2), TexelCentre(48, 253), 1.5f, 0.5f, 1.0f);
  // Standing over the middle of segment 0 (z 0 .. 60) and looking down the road.
  engine::RenderView view;
  view.view = glm::lookAtLH(vec3(0.0f, 3.0f, 30.0f), vec3(0.0f, 0.0f, 45.0f), vec3(0.0f, 1.0f, 0.0f));
  view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.1f, 500.0f);
  Renderer(0).Render(view);
  const RoadSegmentRenderer& renderer = Renderer(0);
  const engine::Mesh& mesh = *renderer.GetMesh();
  const std::vector<std::uint32_t>& drawn = renderer.GetDrawIndices();
  ASSERT_GT(renderer.GetIceIndexCount(), 0u);
  ASSERT_LT(renderer.GetIceIndexCount(), drawn.size());
  const engine::SubMesh ice = renderer.GetDrawnPart(0), snow = renderer.GetDrawnPart(1);
  EXPECT_LE(ice.indexStart + ice.indexCount, renderer.GetIceIndexCount());
  EXPECT_GE(snow.indexStart, renderer.GetIceIndexCount());
  const auto isDrawn = [&](std::uint32_t i) {
    return (i >= ice.indexStart && i < ice.indexStart + ice.indexCount) ||
           (i >= snow.indexStart && i < snow.indexStart + snow.indexCount);
  };
  const glm::mat4 clip = view.projection * view.view;
  std::uint32_t behind = 0, behindDrawn = 0;
  for (std::uint32_t i = 0; i + 2 < drawn.size(); i += 3) {
    bool inView = false, allBehind = true;
    for (std::uint32_t k = 0; k < 3; ++k) {
      const vec3 p = mesh.positions[drawn[i + k]];
      const glm::vec4 c = clip * glm::vec4(p, 1.0f);
      inView = inView || (c.w > 0.0f && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w);
      allBehind = allBehind && p.z < 24.0f;
    }
    EXPECT_TRUE(!inView || isDrawn(i)) << "triangle " << i / 3 << " is in view but not drawn";
    behind += allBehind ? 1 : 0;
    behindDrawn += allBehind && isDrawn(i) ? 1 : 0;
  }
  ASSERT_GT(behind, 0u);
  EXPECT_EQ(behindDrawn, 0u) << "the stretch behind the camera is left out";
}

// Strokes of several shapes, some crossing into the next segment or running along
// or past the road's sides: no snow triangle may read a texel any of them painted.
struct StrokeCase {
  vec3 start, end;
  float radius;
};

class StrokeTexels : public RoadSegmentRendererGl, public ::testing::WithParamInterface<std::vector<StrokeCase>> {};

TEST_P(StrokeTexels, NoSnowTriangleReadsAPaintedTexel) {
  for (const StrokeCase& stroke : GetParam())
    for (int segment = 0; segment < 2; ++segment)
      manager->Paint(road->Segment(segment), stroke.start, stroke.end, stroke.radius, 0.5f, 1.0f);
  Draw(0);
  EXPECT_GT(ExpectNoSnowTriangleReadsBlue(0), 0) << "the strokes paint segment 0";
  Draw(1);
  ExpectNoSnowTriangleReadsBlue(1);
}

INSTANTIATE_TEST_SUITE_P(RoadSegmentRenderer, StrokeTexels,
                         ::testing::Values(
                             // A dab in the middle of segment 0.
                             std::vector<StrokeCase>{{TexelCentre(48, 128), TexelCentre(48, 128), 1.5f}},
                             // A long line across the border of the two segments.
                             std::vector<StrokeCase>{{TexelCentre(10, 200), TexelCentre(80, 40, 1), 1.5f}},
                             // Dabs at the very ends of segment 0 and off the road's side.
                             std::vector<StrokeCase>{{TexelCentre(0, 0), TexelCentre(0, 0), 2.0f},
                                                     {TexelCentre(95, 255), TexelCentre(95, 255), 2.0f},
                                                     {vec3(-8.0f, 0.0f, 30.0f), vec3(-8.0f, 0.0f, 30.0f), 1.5f}},
                             // Thin lines along both edges of the road, on a quad's border
                             // and just across one.
                             std::vector<StrokeCase>{{TexelCentre(0, 10), TexelCentre(0, 240), 0.2f},
                                                     {TexelCentre(95, 10), TexelCentre(95, 240), 0.2f},
                                                     {TexelCentre(24, 60), TexelCentre(24, 60), 0.1f},
                                                     {TexelCentre(72, 90), TexelCentre(73, 90), 0.1f}},
                             // Five dabs spread along and across the segment.
                             std::vector<StrokeCase>{{TexelCentre(20, 20), TexelCentre(20, 20), 1.0f},
                                                     {TexelCentre(40, 70), TexelCentre(40, 70), 1.0f},
                                                     {TexelCentre(60, 120), TexelCentre(60, 120), 1.0f},
                                                     {TexelCentre(20, 170), TexelCentre(20, 170), 1.0f},
                                                     {TexelCentre(70, 230), TexelCentre(70, 230), 1.0f}}));

// Level masks with patches of ice at the corners, edges and single texels, of the
// mask's size or stretched over it from another size, clamped or repeating at the
// edges (a repeating one blends its edges with the opposite ones).
struct LevelMaskCase {
  int width, height;
  std::vector<engine::TexelRect> patches;
  engine::WrapMode wrap;
};

class LevelMaskTexels : public RoadSegmentRendererGl, public ::testing::WithParamInterface<LevelMaskCase> {};

TEST_P(LevelMaskTexels, NoSnowTriangleReadsLevelIce) {
  const LevelMaskCase& level = GetParam();
  Build(MaskWithIcePatches(level.width, level.height, level.patches, level.wrap));
  Draw(1);
  EXPECT_GT(ExpectNoSnowTriangleReadsBlue(1), 0);
  EXPECT_LT(IceIndices(1), AllIndices(1)) << "some of the segment stays snow";
}

INSTANTIATE_TEST_SUITE_P(
    RoadSegmentRenderer, LevelMaskTexels,
    ::testing::Values(
        LevelMaskCase{96, 256, {{0, 0, 1, 1}, {95, 255, 96, 256}}, engine::WrapMode::Clamp},
        LevelMaskCase{96, 256, {{0, 40, 3, 200}, {93, 60, 96, 61}}, engine::WrapMode::Clamp},
        LevelMaskCase{96, 256, {{47, 128, 48, 129}, {23, 10, 24, 11}, {72, 20, 73, 21}}, engine::WrapMode::Clamp},
        LevelMaskCase{96, 256, {{0, 0, 1, 1}, {95, 128, 96, 129}}, engine::WrapMode::Repeat},
        LevelMaskCase{24, 64, {{0, 0, 1, 1}, {23, 30, 24, 31}, {11, 63, 12, 64}}, engine::WrapMode::Clamp},
        LevelMaskCase{24, 64, {{0, 0, 1, 1}, {23, 30, 24, 31}, {11, 63, 12, 64}}, engine::WrapMode::Repeat},
        LevelMaskCase{200, 300, {{0, 150, 1, 151}, {120, 299, 121, 300}}, engine::WrapMode::Repeat}));

TEST_F(RoadSegmentRendererGl, LevelReloadWithClearMasksDrawsSnowOnlyAgain) {
  manager->Paint(road->Segment(1), TexelCentre(48, 30, 1), TexelCentre(48, 30, 1), 1.5f, 0.5f, 1.0f);
  Draw(1);
  ASSERT_GT(IceIndices(1), 0u);
  road->placer->SetLevelTextures(
      {painttest::MaskWithIceRows(96, 256, 0, 0), painttest::MaskWithIceRows(96, 256, 0, 0)});
  road->placer->LoadLevelTextures();
  Draw(1);
  EXPECT_EQ(IceIndices(1), 0u);
}

}  // namespace
