/*
 * Runs the tween helpers inside a bare scene and checks what they leave behind. The tests share
 * one order of calls: build the scene, add a component where one is needed, call Start, create the
 * tween, then step by a fixed frame length. The length of each step is passed in, so the results
 * don't depend on how fast the machine runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/toolkit/CustomTweenExtensions.h"
#include "game/toolkit/TweenManualUpdater.h"

TEST(CustomTweenExtensions, NumberTextCountsUpInWholeNumbers) {
  engine::Scene scene;
  auto& label = scene.CreateObject("Score").AddComponent<engine::TextLabel>();
  scene.Start();
  CustomTweenExtensions::DONumberTextAnimate(label, 0, 100, 1.0f);
  // Below the first possible value, so a first text of "0" passes the check against falling
  // numbers.
  int last = -1;
  // 70 frames of 1/60 s make about 1.17 s, so the 1 s tween is over before the final check.
  for (int i = 0; i < 70; ++i) {
    scene.Step(1.0f / 60.0f);
    // std::stoi throws on an empty string, so frames without text are passed over.
    if (label.GetText().empty()) continue;
    std::size_t used = 0;
    const int shown = std::stoi(label.GetText(), &used);
    // std::stoi stops at the first character that can't belong to an integer: "12.5" would give 12
    // with 2 of 4 characters used and fail here.
    EXPECT_EQ(used, label.GetText().size()) << label.GetText();
    EXPECT_GE(shown, last);
    last = shown;
  }
  EXPECT_EQ(label.GetText(), "100");
}

TEST(CustomTweenExtensions, NumberAnimateCountsDownToTheEnd) {
  engine::Scene scene;
  scene.Start();
  std::vector<int> values;
  CustomTweenExtensions::DONumberAnimate(scene, 10, 0, 1.0f, [&](int v) { values.push_back(v); });
  scene.StepFrames(70, 1.0f / 60.0f);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front(), 10);
  EXPECT_EQ(values.back(), 0);
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
  // Every whole value from 10 down to 0 is passed at some frame.
  for (int v = 0; v <= 10; ++v) EXPECT_NE(std::find(values.begin(), values.end(), v), values.end()) << v;
}

TEST(CustomTweenExtensions, NumberAnimateWithoutCallbackRunsToTheEnd) {
  engine::Scene scene;
  scene.Start();
  engine::Tween tween = CustomTweenExtensions::DONumberAnimate(scene, 0, 5, 0.5f, nullptr);
  EXPECT_TRUE(tween.IsActive());
  scene.StepFrames(40, 1.0f / 60.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST(CustomTweenExtensions, NumberTextLeavesADestroyedLabelAlone) {
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("Score");
  auto& label = object.AddComponent<engine::TextLabel>();
  scene.Start();
  const engine::Tween tween = CustomTweenExtensions::DONumberTextAnimate(label, 0, 100, 1.0f);
  scene.StepFrames(5, 1.0f / 60.0f);
  ASSERT_TRUE(tween.IsActive());
  scene.Destroy(object);
  // The tween runs out its second without writing into the freed label, then ends.
  scene.StepFrames(70, 1.0f / 60.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST(CustomTweenExtensions, TextTweenTypesTheLabelAndStopsWithIt) {
  engine::Scene scene;
  auto& label = scene.CreateObject("Bubble").AddComponent<engine::TextLabel>();
  scene.Start();
  label.SetText("");
  CustomTweenExtensions::DOText(label, "Hello", 0.5f);
  // 0.25 s is half the tween, so some but not all of the 5 letters should show; the 20 frames
  // further down bring it to 0.58 s, past the end.
  scene.StepFrames(15, 1.0f / 60.0f);
  const std::string midway = label.GetText();
  EXPECT_GT(midway.size(), 0u);
  EXPECT_LT(midway.size(), 5u);
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // is a prefix of "Hello".
  EXPECT_EQ(std::string("Hello").rfind(midway, 0), 0u) << midway;
  scene.StepFrames(20, 1.0f / 60.0f);
  EXPECT_EQ(label.GetText(), "Hello");

  CustomTweenExtensions::DOText(label, "Bye", 1.0f);
  scene.StepFrames(2, 1.0f / 60.0f);
  // The "Hello" tween has already ended, so only the "Bye" one, 2 frames into its second, is
  // counted.
  EXPECT_EQ(scene.GetSystem<engine::TweenSystem>().KillTweensOf(label), 1);
}

TEST(TweenManualUpdater, StepsOnlyOnceMoreThanTheIntervalHasGathered) {
  engine::Scene scene;
  scene.GetTimeSettings().fixedDeltaTime = 1.0f;  // no physics steps in these short frames
  scene.CreateObject("Pump").AddComponent<TweenManualUpdater>();
  scene.Start();
  std::vector<int> stepFrames;
  float value = 0.0f;
  scene.GetSystem<engine::TweenSystem>()
      .To<float>([&] { return value; },
                 [&](float v) {
                   value = v;
                   // Keeps each frame number once, even if the setter runs several times in a
                   // frame.
                   if (stepFrames.empty() || stepFrames.back() != scene.GetTime().frameCount)
                     stepFrames.push_back(scene.GetTime().frameCount);
                 },
                 100.0f, 100.0f)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateType::Manual);
  scene.StepFrames(9, 0.016f);
  // The test is strict: 0.016 s gathered is not enough, 0.032 s is.
  EXPECT_EQ(stepFrames, (std::vector<int>{3, 5, 7, 9}));
}
