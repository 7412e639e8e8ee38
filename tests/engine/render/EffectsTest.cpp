/*
 * Checks the particle system, the trail renderer and the 3D text label through their public calls.
 * The simulation tests build a bare scene, advance it in fixed time steps and compare counts or
 * flags, so they need no graphics context. The drawing tests share a headless GL fixture that
 * renders one particle over black and reads the red channel at small pixel offsets from the middle
 * of the screen. In both kinds the components are set up before the scene starts, and time passes
 * only through explicit Simulate or Step calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

// Effects simulate without any GL context; only their drawing needs one.
TEST(ParticleSystemTest, PlayAndStopReachChildSystems) {
  Scene scene;
  SceneObject& root = scene.CreateObject("Spray");
  auto& parent = root.AddComponent<ParticleSystem>();
  parent.playOnAwake = false;
  // Parenting the child's transform under the root is the only link between the two systems, so
  // Play and Stop have to find the child through the hierarchy.
  SceneObject& childObject = scene.CreateObject("Child", &root.GetTransform());
  auto& child = childObject.AddComponent<ParticleSystem>();
  child.playOnAwake = false;
  scene.Start();
  EXPECT_FALSE(parent.IsPlaying());
  parent.Play();
  EXPECT_TRUE(parent.IsPlaying());
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop();
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
  child.Play();
  // With false the stop must stay with the parent. The child was started on its own just before,
  // so it is still playing afterwards.
  parent.Stop(false);
  EXPECT_TRUE(child.IsPlaying());
}

TEST(ParticleSystemTest, EmitsAtRateWithBurstsAndParticlesExpire) {
  Scene scene;
  auto& system = scene.CreateObject("Warp").AddComponent<ParticleSystem>();
  system.emissionRate = 80.0f;
  system.startLifetime = 0.5f;
  system.bursts = {{0.05f, 30}};
  scene.Start();
  // At 80 particles a second, 0.2 s gives 16, and the burst of 30 at 0.05 s falls inside that
  // time. Nothing has reached its 0.5 s lifetime yet. The tolerance of 1 absorbs rounding of the
  // summed steps.
  for (int i = 0; i < 12; ++i) system.Simulate(1.0f / 60.0f);  // 0.2 s
  EXPECT_NEAR(system.GetParticleCount(), 16 + 30, 1);
  system.Stop();
  // Stopping ends emission but living particles still age. 31 steps are about 0.517 s, just over
  // the lifetime, so even the youngest has expired.
  for (int i = 0; i < 31; ++i) system.Simulate(1.0f / 60.0f);
  EXPECT_EQ(system.GetParticleCount(), 0);
  system.emissionRate = 0.0f;
  system.bursts.clear();
  system.Play();
  for (int i = 0; i < 60; ++i) system.Simulate(1.0f / 60.0f);
  EXPECT_EQ(system.GetParticleCount(), 0);
}

class ParticleDrawTest : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    scene.GetScreen() = {ScreenWidth(), ScreenHeight()};
    scene.GetSystem<ForwardRenderer>();
    // Fog would tint pixels, and the tests below expect exactly 0 beside the particle.
    scene.GetSystem<RenderSettings>().fog = false;
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.AddComponent<Camera>().backgroundColor = vec4(0.0f, 0.0f, 0.0f, 1.0f);
    cameraObject.GetTransform().SetPosition(vec3(0.0f, 0.0f, -10.0f));
  }

  // Red of the pixel `dx`, `dy` from the middle of the screen.
  int RedBeside(int dx, int dy) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(Screenshot::Read(rgba, w, h));
    // Four bytes a pixel, with red first. The offsets are not range checked, so they must stay
    // within the screen.
    return rgba[(static_cast<std::size_t>(h / 2 + dy) * w + (w / 2 + dx)) * 4];
  }

  // One white particle in the middle of the view, moving right at 1 unit/s.
  void DrawOneParticle(float lengthScale) {
    SceneObject& object = scene.CreateObject("Streaks");
    // The quarter turn about y carries the local z axis onto world x. With a cone angle of 0 the
    // particle leaves exactly along it, which makes the motion horizontal on screen.
    object.GetTransform().SetEulerAngles(vec3(0.0f, 90.0f, 0.0f));
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.coneAngle = 0.0f;
    system.startSpeed = 1.0f;
    system.startSize = 0.5f;
    system.lengthScale = lengthScale;
    scene.Start();
    // Emitted by hand after Start. Since the system does not play by itself, this is the only
    // particle in the frame.
    system.Emit(1);
    // One step both simulates and draws. At 1 unit/s the particle moves only 1/60 unit, so it is
    // still at the middle when the pixels are read.
    scene.Step(1.0f / 60.0f);
  }

  Scene scene;
};

TEST_F(ParticleDrawTest, AStreakStretchesAlongItsMotionOnly) {
  DrawOneParticle(4.0f);
  EXPECT_GT(RedBeside(0, 0), 50);
  EXPECT_GT(RedBeside(5, 0), 40) << "along the motion";
  EXPECT_GT(RedBeside(-5, 0), 40);
  EXPECT_EQ(RedBeside(0, 5), 0) << "across it";
}

TEST_F(ParticleDrawTest, AParticleWithoutLengthScaleStaysRound) {
  // Uses the same offsets as the streak test, so the 5 pixels that are lit there along the motion
  // must be black here.
  DrawOneParticle(0.0f);
  EXPECT_GT(RedBeside(0, 0), 50);
  EXPECT_EQ(RedBeside(5, 0), 0);
  EXPECT_EQ(RedBeside(0, 5), 0);
}

TEST(TrailRendererTest, RecordsMovementExpiresOldPointsAndClears) {
  Scene scene;
  SceneObject& object = scene.CreateObject("Penguin");
  auto& trail = object.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.minVertexDistance = 0.1f;
  scene.Start();
  // Frames of 1/16 s: exact in binary, so the age cut-off is exact too.
  for (int i = 0; i < 10; ++i) {
    // A move of 1 unit a frame is well over the minimum distance of 0.1, so each frame records a
    // point.
    object.GetTransform().SetPosition(vec3(0.0f, 0.0f, i * 1.0f));
    scene.Step(0.0625f);
  }
  // At 0.625 s the points of 0.375 s and later (at most 0.25 s old) remain.
  EXPECT_EQ(trail.GetPositionCount(), 5);
  // Points are ordered oldest first, so the last one is where the final loop pass, i = 9, put the
  // object.
  EXPECT_EQ(trail.GetPosition(trail.GetPositionCount() - 1), vec3(0.0f, 0.0f, 9.0f));
  // The time is now 0.6875 s and the cut-off 0.4375 s, so the point of 0.375 s drops out and four
  // remain.
  scene.Step(0.0625f);  // standing still adds nothing
  EXPECT_EQ(trail.GetPositionCount(), 4);
  trail.Clear();
  EXPECT_EQ(trail.GetPositionCount(), 0);
  trail.SetEnabled(false);
  object.GetTransform().SetPosition(vec3(5.0f));
  scene.Step(0.0625f);
  EXPECT_EQ(trail.GetPositionCount(), 0);
}

TEST(TextLabel3DTest, KeepsItsText) {
  Scene scene;
  auto& label = scene.CreateObject("Name").AddComponent<TextLabel3D>();
  // The scene is never started, so the text must be readable as soon as it is set.
  label.SetText("Pingu");
  EXPECT_EQ(label.GetText(), "Pingu");
}

}  // namespace
}  // namespace engine
