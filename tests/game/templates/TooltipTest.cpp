/*
 * Checks two tooltips whose animations are tweens: a text bubble that types messages out, and an
 * icon bubble that pops up, holds and fades. Both fixtures play frames of 0.02 s, and the tests
 * compare text, scale and alpha at times added up from the durations of the animation parts. The
 * text fixture starts its scene in the constructor, while the icon tests start it themselves
 * because they first set the sprite lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/templates/EmojiconTooltip.h"
#include "game/templates/MessageTooltip.h"

namespace {

using engine::vec3;

class MessageTooltipTest : public ::testing::Test {
 protected:
  MessageTooltipTest() {
    scene.GetLog().SetEcho(false);
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& bubble = scene.CreateObject("Bubble", &canvas.GetTransform());
    bubble.AddComponent<engine::RectTransform>();
    label = &bubble.AddComponent<engine::TextLabel>();
    tooltip = &bubble.AddComponent<MessageTooltip>();
    // The label is connected before the scene starts, so the tooltip has it from its first frame.
    tooltip->SetMessageText(label);
    scene.Start();
  }
  // Frames of 1/50 s: exact multiples of the 0.08 s per character.
  void Frames(int count) { scene.StepFrames(count, 0.02f); }

  engine::Scene scene;
  engine::TextLabel* label = nullptr;
  MessageTooltip* tooltip = nullptr;
};

TEST_F(MessageTooltipTest, TypesOneCharacterPerCharacterTime) {
  EXPECT_EQ(tooltip->GetTransform().GetLocalScale(), vec3(0.0f));
  label->SetText("old");
  engine::Tween typing = tooltip->UpdateMessage("Hello");
  // The old text is gone at once, before a frame is played.
  EXPECT_EQ(label->GetText(), "");
  // Five characters at 0.08 s each.
  EXPECT_FLOAT_EQ(typing.Duration(), 0.4f);
  Frames(4);  // 0.08 s
  EXPECT_EQ(label->GetText(), "H");
  // 12 frames so far are 0.24 s, three characters; the next 8 bring it to 0.4 s and all five.
  Frames(8);
  EXPECT_EQ(label->GetText(), "Hel");
  Frames(8);
  EXPECT_EQ(label->GetText(), "Hello");
  EXPECT_FALSE(typing.IsActive());
  // Nothing to type takes no time.
  EXPECT_FLOAT_EQ(tooltip->UpdateMessage("").Duration(), 0.0f);
}

TEST_F(MessageTooltipTest, SequencePopsUpTypesEachMessageReadsClearsAndPopsAway) {
  const std::string first = "0123456789";
  const std::string second = "abcdefghijklmnopqrst";
  engine::Sequence sequence = tooltip->ShowMessageSequence({first, second});
  // 0.2 pop-up + 0.3 + (0.8 + 1.7) + (1.6 + 1.7) + 0.2 pop-away.
  EXPECT_NEAR(sequence.Duration(), 6.5f, 1e-4f);
  Frames(10);  // 0.2 s: shown
  // The bubble at full size has a scale of 1.3, not 1.
  EXPECT_NEAR(tooltip->GetTransform().GetLocalScale().x, 1.3f, 1e-4f);
  // Typing ends at 1.3 s, and the check comes one frame later. The text then stands for 1.7 s, so
  // a small rounding in the summed frame times does not matter.
  Frames(56);  // 0.3 s pause, 0.8 s typing (1.32 s)
  EXPECT_EQ(label->GetText(), first);
  // The text is cleared at 3.0 s. At 3.02 s the second message has been typing for only 0.02 s,
  // less than one character, so the label is still empty.
  Frames(85);  // 1.7 s reading, then cleared (3.02 s)
  EXPECT_EQ(label->GetText(), "");
  Frames(81);  // 1.6 s typing (4.64 s)
  EXPECT_EQ(label->GetText(), second);
  // 327 frames in all are 6.54 s, two frames past the end of the sequence.
  Frames(95);  // 1.7 s reading, 0.2 s pop-away (6.5 s)
  EXPECT_EQ(label->GetText(), "");
  EXPECT_NEAR(tooltip->GetTransform().GetLocalScale().x, 0.0f, 1e-4f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(MessageTooltipTest, EmptySequenceOnlyPopsUpPausesAndPopsAway) {
  bool shown = false;
  // Killing with completion finishes the pop-up immediately, and its callback must run although no
  // frame is played.
  tooltip->Show([&] { shown = true; }).Kill(true);
  EXPECT_TRUE(shown);
  engine::Sequence sequence = tooltip->ShowMessageSequence({});
  // 0.2 pop-up + 0.3 pause + 0.2 pop-away, with no typing or reading time in between.
  EXPECT_NEAR(sequence.Duration(), 0.7f, 1e-4f);
  Frames(35);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(tooltip->GetTransform().GetLocalScale(), vec3(0.0f));
}

// The bubble and the icon are children of the tooltip object, so switching that object off hides
// both. The scene is not started here, since each test has to supply its sprite lists first.
class EmojiconTooltipTest : public ::testing::Test {
 protected:
  EmojiconTooltipTest() {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    bubble = &scene.CreateObject("Bubble", &root.GetTransform()).AddComponent<engine::SpriteRenderer>();
    icon = &scene.CreateObject("Icon", &root.GetTransform()).AddComponent<engine::SpriteRenderer>();
    tooltip = &root.AddComponent<EmojiconTooltip>();
    tooltip->SetMessageBg(bubble);
    tooltip->SetIcon(icon);
    // Appear, hold and fade, 1 s in total. At 0.02 s per frame these take 10, 25 and 15 frames.
    tooltip->SetDurations(0.2f, 0.5f, 0.3f);
    tooltip->SetScaleFactor(2.0f);
  }
  void Frames(int count) { scene.StepFrames(count, 0.02f); }

  engine::Scene scene;
  engine::SceneObject& root = scene.CreateObject("Tooltip");
  engine::SpriteRenderer* bubble = nullptr;
  engine::SpriteRenderer* icon = nullptr;
  EmojiconTooltip* tooltip = nullptr;
  std::shared_ptr<engine::Sprite> smile = std::make_shared<engine::Sprite>(
      engine::Texture2D::Solid(4, 4, engine::vec4(1.0f)), engine::vec4(0, 0, 1, 1), "smile");
};

TEST_F(EmojiconTooltipTest, ShowsTheMoodHoldsFadesAndSwitchesOff) {
  tooltip->SetEmojiGroups({{EmojiconReactionType::Happy, {smile}}});
  scene.Start();
  Frames(1);
  EXPECT_FALSE(root.IsActiveSelf());  // reset before the first frame
  EXPECT_EQ(bubble->GetAlpha(), 0.0f);
  engine::Sequence show = tooltip->TestHappy();
  EXPECT_TRUE(root.IsActiveSelf());
  EXPECT_EQ(icon->GetSprite(), smile);
  EXPECT_NEAR(show.Duration(), 1.0f, 1e-4f);
  Frames(10);
  // Fully grown after 10 frames, at the scale factor set in the fixture.
  EXPECT_NEAR(bubble->GetTransform().GetLocalScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(bubble->GetAlpha(), 1.0f, 1e-4f);
  EXPECT_NEAR(icon->GetAlpha(), 1.0f, 1e-4f);
  Frames(25);  // holding
  EXPECT_NEAR(icon->GetAlpha(), 1.0f, 1e-4f);
  // The hold ended at 0.7 s; these 15 frames are the 0.3 s fade, after which the object switches
  // itself off.
  Frames(15);
  EXPECT_NEAR(icon->GetAlpha(), 0.0f, 1e-4f);
  EXPECT_FALSE(root.IsActiveSelf());
}

TEST_F(EmojiconTooltipTest, ASecondShowStartsOverAndStaysOnUntilItEnds) {
  tooltip->SetEmojiGroups({{EmojiconReactionType::Happy, {smile}}});
  scene.Start();
  Frames(1);
  tooltip->Show(EmojiconReactionType::Happy);
  // 0.9 s in, past the 0.7 s at which the fade begins and before the first show's end at 1.0 s.
  Frames(45);  // fading out
  tooltip->Show(EmojiconReactionType::Happy);
  // The second show starts again from nothing, at once, instead of going on from the half-faded
  // state.
  EXPECT_EQ(bubble->GetTransform().GetLocalScale(), vec3(0.0f));
  EXPECT_EQ(bubble->GetAlpha(), 0.0f);
  // This reaches 1.1 s. The second show began at 0.9 s and runs until 1.9 s, which the next 40
  // frames reach.
  Frames(10);  // past the end of the first show: its switch-off never runs
  EXPECT_TRUE(root.IsActiveSelf());
  Frames(40);
  EXPECT_FALSE(root.IsActiveSelf());
}

TEST_F(EmojiconTooltipTest, AMoodWithoutSpritesShowsTheBubbleWithoutIcon) {
  tooltip->SetEmojiGroups({{EmojiconReactionType::Sad, {}}});
  scene.Start();
  Frames(1);
  // Puts a sprite on the icon beforehand, so that the null check shows it being taken away.
  icon->SetSprite(smile);
  tooltip->TestSad();
  EXPECT_EQ(icon->GetSprite(), nullptr);
  tooltip->Show(EmojiconReactionType::Angry);  // not listed at all
  EXPECT_EQ(icon->GetSprite(), nullptr);
  Frames(10);
  EXPECT_NEAR(bubble->GetAlpha(), 1.0f, 1e-4f);
}

TEST_F(EmojiconTooltipTest, AMoodListedTwiceIsReportedAndTheFirstListKept) {
  // The sprite that would appear if the second list replaced the first.
  auto other = std::make_shared<engine::Sprite>(engine::Texture2D::Solid(4, 4, engine::vec4(0.5f)));
  tooltip->SetEmojiGroups({{EmojiconReactionType::Happy, {smile}}, {EmojiconReactionType::Happy, {other}}});
  scene.Start();
  Frames(1);
  const auto errors = scene.GetLog().Messages(engine::LogLevel::Error);
  // Ends the test here if there is no message, since the next line reads the first one.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("listed twice"), std::string::npos);
  tooltip->TestHappy();
  EXPECT_EQ(icon->GetSprite(), smile);
}

}  // namespace
