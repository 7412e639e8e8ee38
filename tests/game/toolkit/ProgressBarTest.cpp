/*
 * Steps a scene in fixed frames and checks how a slider bar and a ring bar move toward a new
 * value, show and hide. Each fixture's Build creates the objects, configures the bar and then
 * starts the scene, so a test calls it before using any other member. SetValue starts an animation
 * that advances as Run steps the scene, while SetValueImmediately takes effect without a frame.
 * Results are read from the sliders, the ring's material and the object's transform, so no pixels
 * are needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "game/toolkit/InGameLinearAbstractProgressBar.h"
#include "game/toolkit/InGameRadialAbstractProgressBar.h"

using TalvoGames::InGameLinearAbstractProgressBar;
using TalvoGames::InGameRadialAbstractProgressBar;

namespace {

// Seconds per frame. The waits in these tests are multiples of it, and several end just before or
// after an animation boundary, so changing it can break them.
constexpr float kFrame = 0.05f;

// A two-layer bar with its sliders on child objects.
class LinearBarTest : public testing::Test {
 protected:
  // The sliders and flags are set before scene.Start() so that start-up already sees them; hiding
  // at start and switching off the rear layer both show as soon as Build returns.
  void Build(bool useOneLayer = false, bool hideAtStart = false) {
    engine::SceneObject& root = scene.CreateObject("Bar");
    back = &scene.CreateObject("Back", &root.GetTransform()).AddComponent<engine::Slider>();
    front = &scene.CreateObject("Front", &root.GetTransform()).AddComponent<engine::Slider>();
    bar = &root.AddComponent<InGameLinearAbstractProgressBar>();
    bar->SetBackSlider(back);
    bar->SetFrontSlider(front);
    bar->SetUseOneLayer(useOneLayer);
    bar->SetHideAtStart(hideAtStart);
    scene.Start();
  }

  // Runs frames until `seconds` have passed since the last call to Run.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count. Otherwise a quotient just under 7 for 0.35 /
    // 0.05 would be cut to 6 frames.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.Step(kFrame);
  }

  engine::Scene scene;
  // Non-owning pointers to components in the scene above, null until Build has run.
  engine::Slider* back = nullptr;
  engine::Slider* front = nullptr;
  InGameLinearAbstractProgressBar* bar = nullptr;
};

}  // namespace

// The front waits 0.4 s, then moves at one full bar per second, so 0.2 to 0.5 takes 0.3 s. The
// checks fall at 0.35 s, still waiting, at 0.55 s, halfway at 0.35, and at 0.75 s, past the end at
// 0.7 s.
TEST_F(LinearBarTest, GainShowsAtOnceOnTheRearAndTheFrontFollowsAfterTheDelay) {
  Build();
  bar->SetValueImmediately(0.2f);
  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(back->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.2f);
  Run(0.35f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.2f);
  Run(0.2f);  // 0.15 s into the 0.3 s fill
  EXPECT_NEAR(front->GetValue(), 0.35f, 0.03f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(back->GetValue(), 0.5f);
}

// The layers swap roles for a loss: the front leads and the rear waits 0.4 s before shrinking, so
// the lost part stays visible for a moment.
TEST_F(LinearBarTest, LossDropsTheFrontAtOnceAndTheRearFollows) {
  Build();
  bar->SetValueImmediately(0.5f);
  bar->SetValue(0.2f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.2f);
  EXPECT_FLOAT_EQ(back->GetValue(), 0.5f);
  Run(0.35f);
  EXPECT_FLOAT_EQ(back->GetValue(), 0.5f);
  Run(0.4f);
  EXPECT_FLOAT_EQ(back->GetValue(), 0.2f);
}

TEST_F(LinearBarTest, ValueIsClampedWhileSlidersBoundItThemselves) {
  Build();
  bar->SetValue(1.3f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
  // Gains lead on the rear and losses on the front, so the layer checked after each change is the
  // one that moves without a frame.
  EXPECT_FLOAT_EQ(back->GetValue(), 1.0f);
  bar->SetValue(-0.3f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.0f);
  bar->SetValueImmediately(0.7f);
  bar->Reset();
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(back->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.0f);
}

// The first change leaves a front fill running toward 1. The second must stop it, or the front
// would climb again after dropping to 0.1.
TEST_F(LinearBarTest, SecondChangeRestartsTheFollowingLayerFromWhereItStands) {
  Build();
  bar->SetValue(1.0f);
  Run(0.6f);  // the front is 0.2 s into its fill, near 0.2
  const float midway = front->GetValue();
  ASSERT_GT(midway, 0.1f);
  ASSERT_LT(midway, 0.3f);
  bar->SetValue(0.1f);
  // A loss: the front drops at once and the rear, already at 1, follows down.
  EXPECT_FLOAT_EQ(front->GetValue(), 0.1f);
  // Long enough for the rear's 0.4 s wait and its 0.9 s way from 1 down to 0.1.
  Run(1.5f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.1f);
  EXPECT_FLOAT_EQ(back->GetValue(), 0.1f);
}

// With a single layer there is nothing to lead, so the front starts at once: 0.25 s at one bar per
// second gives about 0.25. The tolerance of 0.06 allows for one frame of 0.05.
TEST_F(LinearBarTest, OneLayerAnimatesOnlyTheFrontWithoutDelay) {
  Build(true);
  EXPECT_FALSE(back->GetSceneObject().IsActiveSelf());
  bar->SetValue(0.5f);
  Run(0.25f);
  EXPECT_NEAR(front->GetValue(), 0.25f, 0.06f);
  Run(0.35f);
  EXPECT_FLOAT_EQ(front->GetValue(), 0.5f);
}

TEST_F(LinearBarTest, HideWithoutAnimationIsImmediateAndShowScalesBackUp) {
  Build(false, true);
  EXPECT_FALSE(bar->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(bar->GetTransform().GetLocalScale(), engine::vec3(0.0f));
  // Hiding without animation has nothing to wait for, so the returned tween is inactive. Callers
  // can test for that before waiting on it.
  EXPECT_FALSE(bar->Hide(true).IsActive());

  engine::Tween show = bar->Show();
  EXPECT_TRUE(show.IsActive());
  // The object is switched on when Show is called, not when it ends; otherwise the scaling up
  // would not be seen.
  EXPECT_TRUE(bar->GetSceneObject().IsActiveSelf());
  Run(0.4f);
  EXPECT_FLOAT_EQ(bar->GetTransform().GetLocalScale().x, 1.0f);

  engine::Tween hide = bar->Hide();
  EXPECT_TRUE(hide.IsActive());
  Run(0.15f);
  EXPECT_TRUE(bar->GetSceneObject().IsActiveSelf());  // switched off only at the end
  Run(0.25f);
  EXPECT_FALSE(bar->GetSceneObject().IsActiveSelf());
  EXPECT_FLOAT_EQ(bar->GetTransform().GetLocalScale().x, 0.0f);
}

// A hide switches the object off when it ends. Show has to cancel that pending step, or the bar
// would vanish after growing back. The 0.5 s run outlasts both animations.
TEST_F(LinearBarTest, ShowDuringAHideKeepsTheBarShown) {
  Build();
  bar->Hide();
  Run(0.1f);
  bar->Show();
  Run(0.5f);
  EXPECT_TRUE(bar->GetSceneObject().IsActiveSelf());
  EXPECT_FLOAT_EQ(bar->GetTransform().GetLocalScale().x, 1.0f);
}

namespace {

// A ring bar on a quad whose shared material uses the ring shader.
class RadialBarTest : public testing::Test {
 protected:
  // The position has a nonzero y so that a rise relative to the start can be told from a move to a
  // fixed height. The renderer gets its shared material before the bar is started, because the bar
  // makes its own material for it.
  void Build(bool hideAtStart = false) {
    shared = std::make_shared<engine::Material>(engine::Shader::Load(scene.GetContent(), "Ring", scene.GetLog()));
    engine::SceneObject& root = scene.CreateObject("Ring");
    root.GetTransform().SetLocalPosition({1, 2, 3});
    renderer = &root.AddComponent<engine::MeshRenderer>(nullptr, shared);
    bar = &root.AddComponent<InGameRadialAbstractProgressBar>();
    bar->SetProgressBar(renderer);
    bar->SetMoveUpAmount(0.5f);
    bar->SetScaleUpFactor(2.0f);
    bar->SetHideAtStart(hideAtStart);
    scene.Start();
  }

  // Reads the arc in degrees from the bar's own material, since the shared one is not written.
  float Arc() const {
    return bar->GetProgressBarMaterial()->GetFloat(InGameRadialAbstractProgressBar::Arc2PropertyIn());
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.Step(kFrame);
  }

  engine::Scene scene;
  std::shared_ptr<engine::Material> shared;
  engine::MeshRenderer* renderer = nullptr;
  InGameRadialAbstractProgressBar* bar = nullptr;
};

}  // namespace

TEST_F(RadialBarTest, RingShaderLoadsAndDeclaresTheArc) {
  Build();
  ASSERT_TRUE(shared->GetShader()->IsValid()) << shared->GetShader()->GetError();
  EXPECT_TRUE(shared->GetShader()->GetDefaults().Has(InGameRadialAbstractProgressBar::Arc2PropertyIn()));
}

// The arc is 360 * (1 - value) with the value clamped first: 0.25 leaves 270 degrees cut away, and
// 1.5 counts as 1 and cuts nothing.
TEST_F(RadialBarTest, ArcIsTheCutAwayPartOfTheRing) {
  Build();
  const struct {
    float value;
    float arc;
  } cases[] = {{0.25f, 270}, {1, 0}, {0, 360}, {0.5f, 180}, {1.5f, 0}, {-1, 360}};
  for (const auto& c : cases) {
    bar->SetValueImmediately(c.value);
    EXPECT_FLOAT_EQ(Arc(), c.arc) << c.value;
  }
}

TEST_F(RadialBarTest, BarDrawsWithItsOwnMaterial) {
  Build();
  ASSERT_NE(bar->GetProgressBarMaterial(), nullptr);
  EXPECT_NE(bar->GetProgressBarMaterial(), shared);
  EXPECT_EQ(renderer->GetSharedMaterialPtr(), bar->GetProgressBarMaterial());
  bar->SetValueImmediately(0.25f);
  // Writing to the shared material would move every ring that uses it, so it must stay without an
  // arc value after the bar has set one.
  EXPECT_FALSE(shared->HasProperty(InGameRadialAbstractProgressBar::Arc2PropertyIn()));
}

TEST_F(RadialBarTest, AnimatedFillRunsAtTheFillSpeed) {
  Build();
  bar->SetValue(1.0f);
  // GetValue reports the target at once, while the drawn arc is still on its way.
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
  // 360 degrees at 360 degrees per second: one second, in the default ease.
  Run(0.9f);
  // The ease makes the arc at 0.9 s uneven with time, so the check asks just that the fill is
  // under way.
  EXPECT_GT(Arc(), 0.0f);
  EXPECT_LT(Arc(), 360.0f);
  Run(0.15f);
  EXPECT_FLOAT_EQ(Arc(), 0.0f);
  // A new target stops the running fill and starts from where the arc stands.
  bar->SetValue(0.5f);
  // Going from 0 to 180 degrees at 360 degrees per second takes 0.5 s, which fits in this wait.
  Run(0.6f);
  EXPECT_FLOAT_EQ(Arc(), 180.0f);
}

// Show is not called here: a bar that is not hidden at start plays it by itself. It rises from y =
// 2 to 2.5 and grows to scale 2; hiding brings it back to y = 2 and scale 0 before switching off.
TEST_F(RadialBarTest, ShowRisesAndScalesUpHideReturnsAndSwitchesOff) {
  Build();
  Run(0.3f);
  EXPECT_NEAR(bar->GetTransform().GetLocalPosition().y, 2.5f, 1e-4f);
  EXPECT_NEAR(bar->GetTransform().GetLocalScale().x, 2.0f, 1e-4f);
  engine::Tween hide = bar->Hide();
  EXPECT_TRUE(hide.IsActive());
  Run(0.3f);
  EXPECT_FALSE(bar->GetSceneObject().IsActiveSelf());
  EXPECT_NEAR(bar->GetTransform().GetLocalPosition().y, 2.0f, 1e-4f);
  EXPECT_NEAR(bar->GetTransform().GetLocalScale().x, 0.0f, 1e-4f);
}

// A bar hidden from the start has not risen, so its position must be the one it was created with,
// without the 0.5 offset. Its arc of 360 degrees means an empty ring.
TEST_F(RadialBarTest, HiddenAtStartIsOffAtItsCreationPose) {
  Build(true);
  EXPECT_FALSE(bar->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(bar->GetTransform().GetLocalScale(), engine::vec3(0.0f));
  EXPECT_EQ(bar->GetTransform().GetLocalPosition(), engine::vec3(1, 2, 3));
  EXPECT_FALSE(bar->Hide(true).IsActive());
  EXPECT_FLOAT_EQ(Arc(), 360.0f);
}
