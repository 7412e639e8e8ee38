#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PaintTestSupport.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TrailRenderer.h"
#include "game/input/AbstractInputController.h"
#include "game/paint/IsOnIceDetector.h"
#include "game/paint/PaintManager.h"
#include "game/paint/TrailPainter.h"
#include "game/penguin/PenguinDataLoader.h"
#include "game/penguin/PenguinFactory.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec3;
using engine::vec4;
using painttest::BlueAt;
using painttest::ReadPixels;
using State = Jumper::JumperState;

// An input source the test holds by hand.
class HeldInput : public AbstractInputController {
 public:
  void Hold() { OnTap(vec3(0.0f)); }
};

// One penguin on the straight road (flat at y = 0, Ground layer) as one 120-unit
// segment, or two of 60 units, with a paint manager and the racing tuning, no world gravity (road
// gravity holds it down), one physics step per frame. Flat snow is slow, so it hops
// onto its belly from 6 units/s.
class PaintingPenguin {
 public:
  explicit PaintingPenguin(std::vector<std::shared_ptr<engine::Texture2D>> masks = {}, int segments = 1)
      : road(segments, masks.empty()
                           ? std::vector<std::shared_ptr<engine::Texture2D>>(static_cast<std::size_t>(segments),
                                                                             painttest::MaskWithIceRows(96, 256, 0, 0))
                           : std::move(masks)),
        segmentLength(120.0f / static_cast<float>(segments)) {
    engine::Scene& scene = road.scene;
    scene.GetSystem<engine::PhysicsWorld>().SetGravity(vec3(0.0f));
    scene.GetTimeSettings().fixedDeltaTime = 1.0f / 60.0f;
    manager = scene.CreateObject("Paint Manager").AddComponent<PaintManager>();
    PenguinFactory::Options options;
    options.addInput = [this](engine::SceneObject& root) -> AbstractInputController& {
      input = &root.AddComponent<HeldInput>();
      return *input;
    };
    parts = PenguinFactory::Build(scene, options);
    parts.root->GetTransform().SetPosition(vec3(0.0f, 2.0f, 4.0f));
    parts.movement->SetRoadSpline(road.spline);
    parts.input->IsInputEnabled = true;
    PenguinFactory::ApplyTuning(parts,
                                PenguinDataLoader::LoadNamed(scene.GetContent(), "player_in_level", scene.GetLog()));
    parts.jumper->SetSpeedingThreshold(6.0f);
    road.placer->LoadLevelTextures();
    Step(1);
  }

  void Step(int frames) { road.scene.StepFrames(frames, 1.0f / 60.0f); }
  // Holds the pointer until the penguin slides.
  void SlideOff() {
    input->Hold();
    for (int i = 0; i < 300 && parts.jumper->State() != State::Sliding; ++i) Step(1);
    ASSERT_EQ(parts.jumper->State(), State::Sliding);
  }
  std::vector<std::uint8_t> Mask(int segment) const { return ReadPixels(*road.Segment(segment).GetMask()); }
  // Blue byte of segment 0's mask at a world point on it.
  int BlueAtWorld(const std::vector<std::uint8_t>& mask, vec3 p) const {
    return BlueAt(mask, static_cast<int>((p.x + 7.0f) / 14.0f * 96.0f), static_cast<int>(p.z / segmentLength * 256.0f));
  }

  painttest::Road road;
  float segmentLength;
  engine::Ref<PaintManager> manager;
  HeldInput* input = nullptr;
  PenguinParts parts;
};

class PenguinPaint : public testsupport::HeadlessGlTest {};

TEST_F(PenguinPaint, OnlyASlidingPenguinPaintsAndItsTrackIsContinuous) {
  PaintingPenguin penguin;
  penguin.parts.painter->framePaintModulo = 3;
  penguin.parts.painter->framePaintModuloIndex = 1;
  const auto blank = penguin.Mask(0);
  penguin.input->Hold();
  // Walking, hopping and flying onto its belly paint nothing.
  for (int i = 0; i < 300 && penguin.parts.jumper->State() != State::Sliding; ++i) {
    ASSERT_EQ(penguin.Mask(0), blank) << "frame " << i;
    penguin.Step(1);
  }
  ASSERT_EQ(penguin.parts.jumper->State(), State::Sliding);
  // The bounce of the landing lifts the brush off the road for a moment.
  penguin.Step(60);
  const float from = penguin.parts.root->GetTransform().GetPosition().z;
  penguin.Step(90);
  const float to = penguin.parts.root->GetTransform().GetPosition().z;
  ASSERT_GT(to - from, 10.0f);
  ASSERT_LT(to, 115.0f);
  const auto mask = penguin.Mask(0);
  // Every point along the way is ice, although strokes come only every third frame.
  for (float z = from + 2.5f; z < to - 1.0f; z += 0.5f)
    EXPECT_GT(penguin.BlueAtWorld(mask, vec3(0.0f, 0.0f, z)), 153) << "z " << z;
  EXPECT_EQ(penguin.BlueAtWorld(mask, vec3(5.5f, 0.0f, (from + to) / 2)), 0);
  EXPECT_FALSE(penguin.parts.onIceDetector->IsOnIce()) << "a penguin must not read its own fresh stroke";
}

TEST_F(PenguinPaint, PenguinThatDoesNotPaintStillReadsTheIceBack) {
  PaintingPenguin penguin({painttest::MaskWithIceRows(96, 256, 0, 256)});
  penguin.parts.painter->shouldPaint = false;
  const auto before = penguin.Mask(0);
  penguin.SlideOff();
  penguin.Step(30);
  EXPECT_TRUE(penguin.parts.onIceDetector->IsOnIce());
  EXPECT_TRUE(penguin.parts.painter->GetLastResult().empty());
  EXPECT_EQ(penguin.Mask(0), before);
}

// A painter that lost the ground between two strokes starts the next one as a dab
// instead of joining the point before.
class StrokeAfterLosingGround : public PenguinPaint, public ::testing::WithParamInterface<bool> {};

TEST_P(StrokeAfterLosingGround, IsADabOtherwiseALine) {
  const bool lostGround = GetParam();
  PaintingPenguin penguin;
  TrailPainter& painter = *penguin.parts.painter;
  painter.framePaintModulo = 45;
  penguin.SlideOff();
  engine::Scene& scene = penguin.road.scene;
  // Past the first stroke of the slide; then to just after a stroke, noting where
  // the penguin is, and on to just before the next one.
  penguin.Step(45);
  while (scene.GetTime().frameCount % 45 != painter.framePaintModuloIndex) penguin.Step(1);
  const vec3 first = penguin.parts.view->GetTransform().GetPosition();
  penguin.Step(44);
  if (lostGround) painter.EndPaint();
  penguin.Step(1);
  const vec3 second = penguin.parts.view->GetTransform().GetPosition();
  ASSERT_GT(second.z - first.z, 5.0f);
  const auto mask = penguin.Mask(0);
  EXPECT_GT(penguin.BlueAtWorld(mask, second), 153);
  EXPECT_EQ(penguin.BlueAtWorld(mask, (first + second) * 0.5f) > 153, !lostGround);
}

INSTANTIATE_TEST_SUITE_P(PenguinPaint, StrokeAfterLosingGround, ::testing::Bool());

// Two segments under the penguin in one sampling frame: the first listed gets the
// line from the previous stroke, the second a dab at the current point.
class TwoSegmentsUnderThePenguin : public PenguinPaint, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoSegmentsUnderThePenguin, FirstListedGetsTheLineTheOtherADab) {
  const bool roadSegmentFirst = GetParam();
  PaintingPenguin penguin({}, 2);
  TrailPainter& painter = *penguin.parts.painter;
  painter.framePaintModulo = 45;
  penguin.SlideOff();
  penguin.Step(45);
  // From here the test hands the painter its ground hits: the segment it rides on (0)
  // and the next one (1), in the order under test.
  penguin.parts.suspension->SetPainter(nullptr);
  engine::RaycastHit hits[2];
  hits[roadSegmentFirst ? 0 : 1].collider = penguin.road.Segment(0).GetComponent<engine::MeshCollider>();
  hits[roadSegmentFirst ? 1 : 0].collider = penguin.road.Segment(1).GetComponent<engine::MeshCollider>();
  painter.PaintResult(hits, 2);
  ASSERT_EQ(painter.GetLastResult().size(), 2u);
  engine::Scene& scene = penguin.road.scene;
  penguin.Step(1);
  while (scene.GetTime().frameCount % 45 != painter.framePaintModuloIndex) penguin.Step(1);
  const vec3 first = penguin.parts.view->GetTransform().GetPosition();
  penguin.Step(45);
  const vec3 second = penguin.parts.view->GetTransform().GetPosition();
  ASSERT_GT(second.z - first.z, 5.0f);
  ASSERT_LT(second.z, penguin.segmentLength - 2.0f);
  const auto mask = penguin.Mask(0);
  EXPECT_GT(penguin.BlueAtWorld(mask, second), 153);
  EXPECT_EQ(penguin.BlueAtWorld(mask, (first + second) * 0.5f) > 153, roadSegmentFirst);
}

INSTANTIATE_TEST_SUITE_P(PenguinPaint, TwoSegmentsUnderThePenguin, ::testing::Bool());

TEST_F(PenguinPaint, SprayShowsOnSnowTrailOnIceAndNeitherInTheAir) {
  PaintingPenguin penguin;
  // The surface is set by hand here: no strokes, no read-backs.
  penguin.parts.painter->framePaintModulo = 0;
  penguin.Step(30);
  // A read-back asked for on the first frame, before sampling was switched off, can
  // land late on a busy machine and would overwrite the flag set by hand below.
  penguin.parts.onIceDetector->StopAllRoutines();
  ASSERT_TRUE(penguin.parts.suspension->IsInGround());
  engine::SceneObject* spray = penguin.road.scene.FindObject("Snow Spray L");
  engine::SceneObject* spray2 = penguin.road.scene.FindObject("Snow Spray R");
  auto* trail = penguin.road.scene.FindFirst<engine::TrailRenderer>(true);
  ASSERT_TRUE(spray && spray2 && trail);
  EXPECT_TRUE(spray->IsActiveInHierarchy());
  EXPECT_TRUE(spray2->IsActiveInHierarchy());
  EXPECT_GT(spray->GetComponent<engine::ParticleSystem>()->GetParticleCount(), 0);
  EXPECT_FALSE(trail->IsEnabled());

  penguin.parts.onIceDetector->SetIsOnIce(true);
  penguin.SlideOff();
  penguin.Step(20);
  EXPECT_FALSE(spray->IsActiveInHierarchy());
  EXPECT_FALSE(spray2->IsActiveInHierarchy());
  EXPECT_TRUE(trail->IsEnabled());
  EXPECT_GT(trail->GetPositionCount(), 2);

  // Lifted well clear of the road: the ground ray misses.
  const vec3 up(0.0f, 30.0f, 0.0f);
  penguin.parts.body->SetPosition(penguin.parts.body->GetPosition() + up);
  penguin.parts.root->GetTransform().SetPosition(penguin.parts.root->GetTransform().GetPosition() + up);
  penguin.Step(2);
  ASSERT_FALSE(penguin.parts.suspension->IsInGround());
  EXPECT_FALSE(trail->IsEnabled());
  EXPECT_EQ(trail->GetPositionCount(), 0);
  EXPECT_FALSE(spray->IsActiveInHierarchy());
}

// Sampling frames of a painter: frame number modulo framePaintModulo equals
// framePaintModuloIndex; a period below 1 samples on no frame.
struct SamplingCase {
  int modulo;
  int index;
  std::vector<int> frames;
};

class PainterSampling : public ::testing::TestWithParam<SamplingCase> {};

TEST_P(PainterSampling, PaintsAndSamplesOnItsPhaseOfEachPeriod) {
  engine::Scene scene;
  TrailPainter& painter = scene.CreateObject("Penguin").AddComponent<TrailPainter>();
  painter.framePaintModulo = GetParam().modulo;
  painter.framePaintModuloIndex = GetParam().index;
  scene.Start();
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    scene.StepFrames(1);
    if (painter.IsSamplingFrame()) frames.push_back(scene.GetTime().frameCount);
  }
  EXPECT_EQ(frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(TrailPainter, PainterSampling,
                         ::testing::Values(SamplingCase{3, 1, {1, 4, 7}}, SamplingCase{1, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           SamplingCase{4, 0, {4, 8}}, SamplingCase{0, 0, {}}, SamplingCase{2, 2, {}}));

}  // namespace
