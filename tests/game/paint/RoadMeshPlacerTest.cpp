/*
 * Checks how a placed road is cut into segments along its spline and how each segment gets its
 * mask. Building a Road places the segments but leaves them without masks, which appear once
 * LoadLevelTextures runs, so tests about masks call it first. Each test owns its own Road and
 * scene, so clearing or destroying segments does not reach another test.
 */
#include "game/paint/RoadMeshPlacer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PaintTestSupport.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/paint/RoadSegmentTemplate.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec3;
using engine::vec4;
using painttest::BlueAt;
using painttest::MaskWithIceRows;
using painttest::ReadPixels;
using painttest::Road;

TEST(RoadMeshPlacer, SegmentsCoverEqualSharesOfTheSplineInRoadOrder) {
  Road road(5);
  const auto& paintables = road.placer->GetPaintables();
  ASSERT_EQ(paintables.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const Paintable& segment = road.Segment(i);
    auto* mesh = segment.GetComponent<engine::SplineMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetSpline(), road.spline.Get());
    // Neighbours meet at the same fraction: with five segments, segment 1 runs from 0.2 to 0.4 and
    // segment 2 starts at 0.4.
    EXPECT_DOUBLE_EQ(mesh->GetClipFrom(), i / 5.0);
    EXPECT_DOUBLE_EQ(mesh->GetClipTo(), (i + 1) / 5.0);
    EXPECT_EQ(segment.GetTransform().GetParent(), &road.placer->GetTransform());
    EXPECT_EQ(segment.GetSceneObject().GetName(), "Road Segment");
    EXPECT_EQ(segment.GetSceneObject().GetLayer(), engine::Layers::Ground);
    EXPECT_NE(segment.GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_FALSE(mesh->GetMesh()->positions.empty());
  }
  // The outer ends are compared exactly, where the loop above tolerates a few rounding steps.
  EXPECT_EQ(road.Segment(0).GetComponent<engine::SplineMesh>()->GetClipFrom(), 0.0);
  EXPECT_EQ(road.Segment(4).GetComponent<engine::SplineMesh>()->GetClipTo(), 1.0);
}

TEST(RoadMeshPlacer, ClearDestroysTheSegmentsAndForgetsTexturesAndSegments) {
  Road road(3, {MaskWithIceRows(2, 2, 0, 0)});
  road.placer->Clear();
  // The count is taken after a frame has run, so the segments need not vanish inside Clear itself.
  road.scene.StepFrames(1);
  EXPECT_TRUE(road.placer->GetPaintables().empty());
  EXPECT_TRUE(road.placer->GetLevelTextures().empty());
  EXPECT_EQ(road.scene.Count<Paintable>(true), 0);
}

TEST(RoadMeshPlacer, SegmentDestroyedBeforeItsMaskWasMadeReleasesNothing) {
  Road road(2);
  EXPECT_EQ(road.Segment(0).GetMask(), nullptr);
  road.scene.Destroy(road.Segment(0).GetSceneObject());
  road.scene.StepFrames(1);
  // Entry 0 now tests false instead of giving way to segment 1, so code walking the list must
  // check each entry.
  EXPECT_FALSE(road.placer->GetPaintables()[0]);
}

TEST(RoadMeshPlacer, SegmentWithoutLevelTextureStartsAsSnowAndIsReported) {
  Road road(2, {MaskWithIceRows(96, 256, 0, 256)});
  road.placer->LoadLevelTextures();
  EXPECT_NE(road.Segment(1).GetMask(), nullptr);
  // One texture for two segments leaves only segment 1 without, hence exactly one captured
  // message.
  ASSERT_EQ(road.scene.GetLog().Captured().size(), 1u);
  EXPECT_NE(road.scene.GetLog().Captured()[0].message.find("no level mask texture"), std::string::npos);
}

class RoadMeshPlacerGl : public testsupport::HeadlessGlTest {};

TEST_F(RoadMeshPlacerGl, EachSegmentShowsItsOwnLevelMaskStretchedToTheMaskSize) {
  // Segment 0: ice in the upper half of a 96 x 256 mask; segment 1: a 4 x 2 mask
  // whose top row is ice, stretched to 96 x 256.
  Road road(2, {MaskWithIceRows(96, 256, 128, 256), MaskWithIceRows(4, 2, 1, 2)});
  road.placer->LoadLevelTextures();
  for (int i = 0; i < 2; ++i) {
    const Paintable& segment = road.Segment(i);
    ASSERT_NE(segment.GetMask(), nullptr);
    EXPECT_EQ(segment.GetMask()->GetWidth(), 96);
    EXPECT_EQ(segment.GetMask()->GetHeight(), 256);
    EXPECT_EQ(segment.GetMask()->GetDepthBits(), 0);
    EXPECT_EQ(segment.GetMask()->GetFilterMode(), engine::FilterMode::Bilinear);
    ASSERT_NE(segment.GetRenderer(), nullptr);
    ASSERT_NE(segment.GetRenderer()->GetOverrides(), nullptr);
    // The mask is bound through the renderer's own overrides because both segments share one
    // material, where a texture would apply to both.
    EXPECT_EQ(segment.GetRenderer()->GetOverrides()->GetTexture(segment.maskTextureID), segment.GetMask());
    EXPECT_EQ(ReadPixels(*segment.GetMask()), ReadPixels(*segment.GetSwapTexture()));
  }
  const auto first = ReadPixels(*road.Segment(0).GetMask());
  EXPECT_EQ(BlueAt(first, 0, 0), 0);
  // Rows 127 and 128 straddle the ice edge, so a shift of one row or a vertical flip would fail
  // here.
  EXPECT_EQ(BlueAt(first, 95, 127), 0);
  EXPECT_EQ(BlueAt(first, 0, 128), 255);
  EXPECT_EQ(BlueAt(first, 95, 255), 255);
  const auto second = ReadPixels(*road.Segment(1).GetMask());
  // Each of the two source rows covers 128 mask rows, with centres near 64 and 192. Rows 10 and
  // 250 lie outside that span, clear of the band where filtering may blend snow and ice.
  EXPECT_EQ(BlueAt(second, 50, 10), 0);
  EXPECT_EQ(BlueAt(second, 50, 250), 255);
  // The shared road material is left alone.
  EXPECT_EQ(road.Segment(0).GetRenderer()->GetSharedMaterial(), road.Segment(1).GetRenderer()->GetSharedMaterial());
  EXPECT_FALSE(road.Segment(0).GetRenderer()->GetSharedMaterial()->HasProperty(road.Segment(0).maskTextureID));
}

}  // namespace
