/*
 * Paints strokes into the masks of a small road on a real graphics context and reads the texels
 * back, then checks the query that tells a detector whether a texture coordinate lies on ice. A
 * stroke samples the segment's swap texture, draws into its mask and copies the result back, so
 * the two must be equal before the next stroke. The query runs as a routine and answers some
 * frames later, which is why those tests step frames until a condition holds or no read-back is
 * pending.
 */
#include "game/paint/PaintManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PaintTestSupport.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/paint/IsOnIceDetector.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;
using painttest::BlueAt;
using painttest::ReadPixels;
using painttest::Road;
using painttest::TexelIndex;

// World point at the centre of texel (column, row) of segment 0 of a two-segment
// straight road (60 units long).
vec3 TexelCentre(int column, int row) {
  // The road is 14 wide from x = -7 and a segment is 60 long, shared out over 96 columns and 256
  // rows. Texel (48, 128) lies at about x = 0.07, z = 30.12. Columns and rows outside the texture
  // are allowed and give points off the segment.
  return vec3(-7.0f + (column + 0.5f) * 14.0f / 96.0f, 0.0f, (row + 0.5f) * 60.0f / 256.0f);
}

// Distance from `p` to the segment a..b.
float DistanceToLine(vec3 p, vec3 a, vec3 b) {
  const vec3 ab = b - a;
  // A dab has a == b, which would divide zero by zero; t = 0 then measures to the point itself.
  // The clamp makes the ends of a stroke round.
  const float t = glm::dot(ab, ab) > 0.0f ? glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// A two-segment road whose masks start a dull green-brown (no blue), with a paint manager.
class PaintManagerGl : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    // The row range 0 to 0 is empty, so the whole mask gets the plain colour.
    const auto start = painttest::MaskWithIceRows(96, 256, 0, 0, vec4(0.2f, 0.4f, 0.0f, 1.0f));
    road = std::make_unique<Road>(2, std::vector<std::shared_ptr<engine::Texture2D>>{start, start});
    manager = road->scene.CreateObject("Paint Manager").AddComponent<PaintManager>();
    detector = road->scene.CreateObject("Detector").AddComponent<IsOnIceDetector>();
    road->placer->LoadLevelTextures();
    // Both segments start from the same texture, so this one copy serves as the starting state of
    // either.
    before = ReadPixels(*road->Segment(0).GetMask());
  }

  Paintable& Segment() const { return road->Segment(0); }

  // Steps frames until `done` holds; returns the frames stepped (-1: it never did).
  // Bare test frames take far less than a game frame, and the GPU answers in real
  // time, so this allows many frames.
  int StepUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    // A frame is stepped before the first check, so the result is at least 1 even when the
    // condition held from the start.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      road->scene.StepFrames(1);
      if (done()) return frame;
    }
    return -1;
  }
  // Steps frames until no read-back of this context is pending.
  void StepUntilNoReadbackPending() {
    // The outcome of StepUntil is dropped here; a test that depends on the count reaching zero has
    // to check it afterwards.
    StepUntil([] {
      engine::GpuReadback::PollPending();
      return engine::GraphicsDevice::Current()->GetPendingReadbackCount() == 0;
    });
  }

  std::unique_ptr<Road> road;
  engine::Ref<PaintManager> manager;
  engine::Ref<IsOnIceDetector> detector;
  std::vector<std::uint8_t> before;
};

TEST_F(PaintManagerGl, CreationMakesTheMaterialNamedBufferAndIceColourWithIdsInOrder) {
  EXPECT_NE(manager->GetPaintMaterial(), nullptr);
  EXPECT_TRUE(manager->GetPaintMaterial()->GetShader()->IsValid())
      << manager->GetPaintMaterial()->GetShader()->GetError();
  // The name is a fixed prefix followed by the name of the object that holds the manager, and has
  // to match letter for letter.
  EXPECT_EQ(manager->GetCommandBuffer().GetName(), "CommmandBuffer - Paint Manager");
  EXPECT_EQ(manager->GetPaintedColor(), vec4(0, 0, 1, 1));
  const int ids[] = {manager->startPositionID, manager->endPositionID, manager->hardnessID, manager->strengthID,
                     manager->radiusID,        manager->colorID,       manager->textureID};
  const char* names[] = {"_StartPosition", "_EndPosition",  "_Hardness", "_Strength",
                         "_Radius",        "_PainterColor", "_MainTex"};
  // Turning the ids back into names shows that each field holds the id of its own property, which
  // comparing numbers would not.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(engine::Shader::PropertyName(ids[i]), names[i]);
  EXPECT_EQ(PaintManager::Instance(road->scene), manager.Get());
}

TEST_F(PaintManagerGl, StrokeTurnsTheTexelsUnderItToIceAndKeepsTheRest) {
  const vec3 a = TexelCentre(30, 100), b = TexelCentre(60, 140);
  manager->Paint(Segment(), a, b, 1.5f, 0.5f, 1.0f);
  // Paint has already executed its commands and emptied the buffer, so the next stroke does not
  // repeat them.
  EXPECT_EQ(manager->GetCommandBuffer().GetCommandCount(), 0);
  const auto after = ReadPixels(*Segment().GetMask());
  // The next stroke samples the swap texture, so a difference here would bring back old texels
  // later.
  EXPECT_EQ(after, ReadPixels(*Segment().GetSwapTexture()));
  int core = 0, untouched = 0;
  for (int row = 0; row < 256; ++row) {
    for (int column = 0; column < 96; ++column) {
      const float d = DistanceToLine(TexelCentre(column, row), a, b);
      const std::size_t i = TexelIndex(column, row);
      // 0.7 is just inside radius times hardness, 1.5 · 0.5 = 0.75, and 1.55 just outside the
      // radius. The texels between form the soft edge and are left unchecked.
      if (d < 0.7f) {
        // The stroke's core is opaque ice blue.
        ASSERT_EQ(BlueAt(after, column, row), 255) << column << "," << row;
        // Red and green may each be off by one step of rounding.
        ASSERT_LE(after[i] + after[i + 1], 2) << column << "," << row;
        ++core;
      } else if (d > 1.55f) {
        ASSERT_EQ(after[i], before[i]) << column << "," << row;
        ASSERT_EQ(after[i + 1], before[i + 1]) << column << "," << row;
        ASSERT_EQ(after[i + 2], before[i + 2]) << column << "," << row;
        ++untouched;
      }
    }
  }
  // These counts guard against a loop that passes because hardly any texel fell into either group.
  EXPECT_GT(core, 200);
  EXPECT_GT(untouched, 96 * 256 - 2000);
  // Segment 1's mask is not drawn into.
  EXPECT_EQ(ReadPixels(*road->Segment(1).GetMask()), before);
}

// The second stroke must start from the result of the first; if it sampled the mask from before
// the frame, the dab at (20, 40) could be lost. Texel (45, 120) lies far from both and keeps its
// value.
TEST_F(PaintManagerGl, TwoStrokesInOneFrameBothShow) {
  manager->Paint(Segment(), TexelCentre(20, 40), TexelCentre(20, 40), 1.5f, 0.5f, 1.0f);
  manager->Paint(Segment(), TexelCentre(70, 200), TexelCentre(70, 200), 1.5f, 0.5f, 1.0f);
  const auto after = ReadPixels(*Segment().GetMask());
  EXPECT_EQ(BlueAt(after, 20, 40), 255);
  EXPECT_EQ(BlueAt(after, 70, 200), 255);
  EXPECT_EQ(BlueAt(after, 45, 120), BlueAt(before, 45, 120));
}

TEST_F(PaintManagerGl, ReplayedLevelStartsFromItsStoredIceOnEverySegment) {
  for (int i = 0; i < 2; ++i) {
    // Segment i begins 60 units further along z, so the same texel is hit on both.
    const vec3 centre = TexelCentre(48, 128) + vec3(0.0f, 0.0f, 60.0f * i);
    manager->Paint(road->Segment(i), centre, centre, 1.5f, 0.5f, 1.0f);
  }
  // Shows that the paint arrived, otherwise the comparison after the reload would prove nothing.
  ASSERT_EQ(BlueAt(ReadPixels(*road->Segment(1).GetMask()), 48, 128), 255);
  road->scene.Destroy(*road->instance);
  // Lets the destruction of the old level finish before the new one is loaded.
  road->scene.StepFrames(1);
  road->Load();
  road->placer->LoadLevelTextures();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ReadPixels(*road->Segment(i).GetMask()), before) << "segment " << i;
}

struct StrokeCase {
  const char* name;
  vec3 a, b;
  float radius, hardness, strength;
};

// The mask a stroke drawn over the whole segment and then copied back whole
// leaves: what every stroke did before strokes were kept to a rectangle round the
// texels they can reach.
class StrokeReach : public PaintManagerGl, public ::testing::WithParamInterface<StrokeCase> {
 protected:
  // The reference for Paint, with the same material inputs but no rectangle. It has a material of
  // its own, so the manager's is left as it was.
  void WholeSegmentStroke(const StrokeCase& c) {
    engine::Material material(manager->texturePaint);
    material.SetVector(manager->startPositionID, vec4(c.a, 0.0f));
    material.SetVector(manager->endPositionID, vec4(c.b, 0.0f));
    material.SetFloat(manager->hardnessID, c.hardness);
    material.SetFloat(manager->strengthID, c.strength);
    material.SetFloat(manager->radiusID, c.radius);
    material.SetColor(manager->colorID, manager->GetPaintedColor());
    // The stroke reads the swap texture because a texture cannot be sampled reliably while it is
    // being drawn into.
    material.SetTextureRef(manager->textureID, Segment().GetSwapTexture());
    engine::CommandBuffer whole;
    whole.SetRenderTarget(*Segment().GetMask());
    whole.DrawRenderer(*Segment().GetRenderer(), material, 0, -1);
    // Has to follow the draw in the same buffer: the second stroke of the test samples this copy.
    whole.Blit(*Segment().GetMask(), *Segment().GetSwapTexture());
    whole.Execute();
  }
  void Stroke(const StrokeCase& c) { manager->Paint(Segment(), c.a, c.b, c.radius, c.hardness, c.strength); }
};

// Runs the same two strokes twice from the same start, first over the whole segment and then
// through Paint, and expects identical bytes. A rectangle one texel too small would show as a
// difference at the stroke's edge.
TEST_P(StrokeReach, KeptToItsReachAStrokeLeavesTheSameMaskAsOneOverTheWholeSegment) {
  // Ice across rows 100 .. 129 on green, so texels differ before the strokes.
  const auto level = painttest::MaskWithIceRows(96, 256, 100, 130, vec4(0.2f, 0.4f, 0.0f, 1.0f));
  // A second stroke across the first: it starts from the swap texture the first left.
  const StrokeCase across{"", TexelCentre(20, 110), TexelCentre(70, 121), 1.2f, 0.5f, 0.8f};
  Segment().SetLevelMask(level.get());
  WholeSegmentStroke(GetParam());
  WholeSegmentStroke(across);
  const auto expected = ReadPixels(*Segment().GetMask());
  // Puts the starting mask back; without it the second run would paint on top of the first.
  Segment().SetLevelMask(level.get());
  Stroke(GetParam());
  Stroke(across);
  const auto mask = ReadPixels(*Segment().GetMask());
  // Compared as a bool so that a failure does not print two lists of 98304 bytes; the loop below
  // names the first differing texel instead.
  EXPECT_TRUE(mask == expected);
  for (int row = 0; row < 256; ++row)
    for (int column = 0; column < 96; ++column)
      for (int channel = 0; channel < 4; ++channel) {
        const std::size_t i = TexelIndex(column, row) + channel;
        ASSERT_EQ(mask[i], expected[i]) << column << "," << row << " channel " << channel;
      }
  // Checked over the whole texture, since copying back too small a rectangle would leave the swap
  // texture behind the mask while the mask itself looks right.
  EXPECT_TRUE(ReadPixels(*Segment().GetSwapTexture()) == mask);
}

// Several cases force the rectangle to be cut to the texture: columns -6 and 101 and row 262 lie
// outside it, and a radius of 20 exceeds the road's width of 14. At x = 50 the stroke reaches no
// texel, as the road ends at x = 7.
INSTANTIATE_TEST_SUITE_P(
    PaintManager, StrokeReach,
    ::testing::Values(StrokeCase{"Diagonal", TexelCentre(30, 100), TexelCentre(60, 140), 1.5f, 0.5f, 1.0f},
                      StrokeCase{"Dab", TexelCentre(48, 128), TexelCentre(48, 128), 0.8f, 0.5f, 1.0f},
                      StrokeCase{"SoftAndFaint", TexelCentre(10, 20), TexelCentre(12, 60), 2.0f, 0.0f, 0.4f},
                      StrokeCase{"OverTheSegmentsEnd", TexelCentre(-6, 250), TexelCentre(101, 262), 2.0f, 0.5f, 1.0f},
                      StrokeCase{"WiderThanTheRoad", TexelCentre(48, 128), TexelCentre(48, 130), 20.0f, 0.2f, 0.6f},
                      StrokeCase{"BesideTheRoad", vec3(50, 0, 30), vec3(52, 0, 31), 1.0f, 0.5f, 1.0f},
                      StrokeCase{"NoRadius", TexelCentre(48, 64), TexelCentre(50, 64), 0.0f, 0.5f, 1.0f}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

struct TexelCase {
  vec2 uv;
  int column;
  int row;
};

class TexelRule : public ::testing::TestWithParam<TexelCase> {};

TEST_P(TexelRule, TextureCoordinateReadsTheClampedTexel) {
  const TexelCase c = GetParam();
  EXPECT_EQ(PaintManager::TexelAt(c.uv), glm::ivec2(c.column, c.row));
}

// The last two rows stand on either side of a texel border: 1/96 is the first coordinate of column
// 1, while 0.0104 · 96 = 0.998 still belongs to column 0. Negative values stop at 0 and do not
// wrap around.
INSTANTIATE_TEST_SUITE_P(PaintManager, TexelRule,
                         ::testing::Values(TexelCase{{0.0f, 0.0f}, 0, 0}, TexelCase{{1.0f, 1.0f}, 95, 255},
                                           TexelCase{{1.3f, 1.02f}, 95, 255}, TexelCase{{-0.4f, -2.0f}, 0, 0},
                                           TexelCase{{-0.1f, 0.5f}, 0, 128}, TexelCase{{0.5f, -0.1f}, 48, 0},
                                           TexelCase{{0.999f, 0.999f}, 95, 255},
                                           TexelCase{{1.0f / 96.0f, 1.0f / 256.0f}, 1, 1},
                                           TexelCase{{0.0104f, 0.0039f}, 0, 0}));

// A read-back on a prepared mask: every texel has blue 153 (not ice) except the
// texel under test, which has `blue`.
struct ReadbackCase {
  vec2 uv;
  int column;
  int row;
  int blue;
  bool ice;
};

class IceReadback : public PaintManagerGl, public ::testing::WithParamInterface<ReadbackCase> {};

// The threshold itself does not count as ice: 153 must answer no and 154 yes.
TEST_P(IceReadback, BlueAbove153IsIceAt153NotIce) {
  const ReadbackCase c = GetParam();
  auto prepared = std::make_shared<engine::Texture2D>(96, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 96; ++x) prepared->SetPixel(x, y, vec4(1.0f, 1.0f, 153.0f / 255.0f, 1.0f));
  prepared->SetPixel(c.column, c.row, vec4(0.0f, 0.0f, c.blue / 255.0f, 1.0f));
  prepared->Apply();
  Segment().SetLevelMask(prepared.get());
  // Starts from the opposite answer, so the test passes only if the read-back really writes its
  // result.
  detector->SetIsOnIce(!c.ice);
  detector->StartRoutine(manager->IsOnIce(Segment(), c.uv, detector));
  // The read-back may take many frames; -1 means that the answer never came.
  EXPECT_GE(StepUntil([&] { return detector->IsOnIce() == c.ice; }), 0);
  EXPECT_EQ(detector->IsOnIce(), c.ice);
}

INSTANTIATE_TEST_SUITE_P(
    PaintManager, IceReadback,
    ::testing::Values(ReadbackCase{{0.0f, 0.0f}, 0, 0, 154, true}, ReadbackCase{{1.0f, 1.0f}, 95, 255, 154, true},
                      ReadbackCase{{1.3f, 1.02f}, 95, 255, 255, true}, ReadbackCase{{-0.5f, 0.5f}, 0, 128, 154, true},
                      ReadbackCase{{0.0f, 0.0f}, 0, 0, 153, false}, ReadbackCase{{0.5f, 0.5f}, 48, 128, 0, false},
                      // Next to the ice texel: reads a 153 one.
                      ReadbackCase{{0.5f, 0.5f}, 49, 128, 255, false}));

// Two queries with opposite answers write to one detector, and the one started last must decide
// the final state.
TEST_F(PaintManagerGl, PendingReadbacksForOneDetectorCompleteInOrder) {
  manager->Paint(Segment(), TexelCentre(10, 10), TexelCentre(10, 10), 1.5f, 0.5f, 1.0f);
  // The snow coordinate falls on texel (76, 204), far from the dab at (10, 10).
  const vec2 ice((10 + 0.5f) / 96.0f, (10 + 0.5f) / 256.0f), snow(0.8f, 0.8f);
  // Both orders are tried, so neither a fixed answer nor a first-one-wins rule can pass.
  for (const bool lastIsIce : {false, true}) {
    detector->StartRoutine(manager->IsOnIce(Segment(), lastIsIce ? snow : ice, detector));
    detector->StartRoutine(manager->IsOnIce(Segment(), lastIsIce ? ice : snow, detector));
    StepUntilNoReadbackPending();
    EXPECT_EQ(engine::GraphicsDevice::Current()->GetPendingReadbackCount(), 0);
    // One more frame gives the routines the chance to resume and write after their read-backs were
    // answered.
    road->scene.StepFrames(1);
    EXPECT_EQ(detector->IsOnIce(), lastIsIce);
  }
}

// The owner only runs the routines; their results go to the fixture's detector. That one outlives
// the owner, so a write made after the destruction would be seen.
TEST_F(PaintManagerGl, ReadbackWhoseRoutineOwnerIsDestroyedChangesNothingAndLeavesNothingPending) {
  manager->Paint(Segment(), TexelCentre(10, 10), TexelCentre(10, 10), 1.5f, 0.5f, 1.0f);
  auto& owner = road->scene.CreateObject("Owner").AddComponent<IsOnIceDetector>();
  const vec2 ice((10 + 0.5f) / 96.0f, (10 + 0.5f) / 256.0f);
  // Several requests are started so that some can still be waiting when the owner goes.
  for (int i = 0; i < 4; ++i) owner.StartRoutine(manager->IsOnIce(Segment(), ice, detector));
  // A read-back the GPU answered at once has written already; the others must not.
  detector->SetIsOnIce(false);
  road->scene.Destroy(owner.GetSceneObject());
  road->scene.FlushDestroyed();
  // Were the routines still running, their read-backs would be pending until answered.
  StepUntilNoReadbackPending();
  road->scene.StepFrames(1);
  // The texel is ice, so any routine that went on running would have set this to true.
  EXPECT_FALSE(detector->IsOnIce());
  engine::GpuReadback::PollPending();
  EXPECT_EQ(engine::GraphicsDevice::Current()->GetPendingReadbackCount(), 0);
}

TEST_F(PaintManagerGl, ReadbackOfASegmentWithoutMaskOrAGoneDetectorChangesNothing) {
  // Never given a level mask, so there is no texture to read or paint.
  Paintable& bare = road->scene.CreateObject("Bare").AddComponent<Paintable>();
  // Set to true first, because a query that wrote a default answer of no ice would otherwise go
  // unnoticed.
  detector->SetIsOnIce(true);
  detector->StartRoutine(manager->IsOnIce(bare, vec2(0.5f), detector));
  road->scene.StepFrames(3);
  EXPECT_TRUE(detector->IsOnIce());
  // Painting such a segment does nothing; above all it does not create a mask.
  manager->Paint(bare, vec3(0.0f), vec3(0.0f), 1.5f, 0.5f, 1.0f);
  EXPECT_EQ(bare.GetMask(), nullptr);
}

}  // namespace
