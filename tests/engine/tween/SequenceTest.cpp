/*
 * Plays sequences frame by frame and checks both the tweened value and the order of callbacks. The
 * fixture supplies a started scene, 0.1 s frames and a linear tween of one float, so an expected
 * value can be worked out from the frame count alone. Parts are added before the first frame,
 * since a started sequence refuses more. The later tests cover loops, killing, refused calls and a
 * target that disappears midway.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// The tween fixture, plus a record of what the sequence's parts did, in order.
class SequenceTest : public testing_tween::TweenTest {
 protected:
  // Callbacks append here, so comparing the whole vector checks order and number of calls at once.
  std::vector<std::string> events;
};

TEST_F(SequenceTest, Sequence_LastsTheSumOfItsPartsAndCompletesOnce) {
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(ValueTween(1.0f, 0.5f))
      .AppendInterval(0.3f)
      .Append(ValueTween(2.0f, 0.2f).SetDelay(0.1f))
      .AppendCallback([this] { events.push_back("end call"); });
  sequence.OnComplete([this] { events.push_back("complete"); });
  // 0.5 + 0.3 + 0.1 + 0.2 = 1.1: the delay of a held tween counts towards the length, a callback
  // adds nothing.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.1f);
  Frames(10);
  EXPECT_TRUE(events.empty());
  // At 1.0 s the second tween, whose delay ended at 0.9 s, is halfway through its 0.2 s from 1 to
  // 2.
  EXPECT_FLOAT_EQ(value, 1.5f);
  Frames(1);
  // The callback at the very end still runs before the sequence's own completion.
  EXPECT_EQ(events, (std::vector<std::string>{"end call", "complete"}));
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, Sequence_JoinedTweensRunTogether) {
  Transform& t = scene.CreateObject().GetTransform();
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(DOLocalMove(t, vec3(0.0f, 0.0f, 2.0f), 1.0f).SetEase(Ease::Linear))
      .Join(DOScale(t, 3.0f, 1.0f).SetEase(Ease::Linear));
  // The joined tween starts together with the one appended before it, so the length stays 1 s
  // instead of growing to 2 s.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
  Frames(5);
  EXPECT_NEAR(t.GetLocalPosition().z, 1.0f, 1e-4f);
  // Scale runs from 1 to 3, so halfway it is 2.
  EXPECT_NEAR(t.GetLocalScale().x, 2.0f, 1e-4f);
}

TEST_F(SequenceTest, Sequence_LaterTweensStartFromWhereTheEarlierOnesLeftTheValue) {
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(ValueTween(1.0f, 0.5f)).Append(ValueTween(3.0f, 0.5f));
  Frames(7);
  // At 0.7 s the second tween is 0.2 / 0.5 = 0.4 of the way from 1 to 3, which is 1.8. Had it read
  // its start when it was made, at 0, the value would be 1.2.
  EXPECT_NEAR(value, 1.8f, 1e-4f);
  Frames(3);
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(SequenceTest, Sequence_CallbacksRunOnceEachWhenPassedInOrder) {
  Sequence sequence = tweens.CreateSequence();
  sequence.AppendCallback([this] { events.push_back("a"); })
      .Append(ValueTween(1.0f, 0.3f).OnComplete([this] { events.push_back("tween done"); }))
      .AppendCallback([this] { events.push_back("b"); })
      .InsertCallback(0.15f, [this] { events.push_back("inserted"); });
  // A callback added first sits at time 0 and so runs in the first frame.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a"}));
  // Far more frames than the 0.3 s sequence needs, so a callback that ran twice would show up as
  // an extra entry.
  Frames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"a", "inserted", "tween done", "b"}));
}

TEST_F(SequenceTest, Sequence_YoyoLoopsComeBackToTheStart) {
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(ValueTween(1.0f, 0.5f)).Append(ValueTween(3.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
  // 1.3 s is 0.3 s into the way back, the same place as 0.7 s on the way out: 1.8. Five frames
  // later it matches 0.2 s, which is 0.4.
  Frames(13);
  EXPECT_NEAR(value, 1.8f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(value, 0.4f, 1e-4f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, Sequence_RestartLoopsReplayFromTheStartValues) {
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(ValueTween(1.0f, 0.5f)).Append(ValueTween(3.0f, 0.5f)).SetLoops(3);
  Frames(12);
  // 0.2 s into the second loop the first tween is again on its way from 0 to 1. Starting from the
  // 3 the first loop left behind would give 2.2.
  EXPECT_NEAR(value, 0.4f, 1e-4f);
  Frames(18);
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(SequenceTest, Sequence_KillingItKillsWhatItHolds) {
  // Hides the fixture's counter of the same name; both completions below count into this local
  // one.
  int completions = 0;
  Tween nested = ValueTween(1.0f, 1.0f).OnComplete([&] { ++completions; });
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(nested).OnComplete([&] { ++completions; });
  Frames(2);
  sequence.Kill();
  EXPECT_FALSE(nested.IsActive());
  Frames(10);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  // A plain kill runs neither the held tween's completion nor the sequence's, and the value stays
  // where two frames had brought it.
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, Sequence_KillWithCompleteRunsEveryRemainingStep) {
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(ValueTween(1.0f, 1.0f))
      .AppendCallback([this] { events.push_back("call"); })
      .Append(ValueTween(5.0f, 1.0f))
      .OnComplete([this] { events.push_back("complete"); });
  Frames(1);
  // Only 0.1 s of 2 s has played. The rest is carried out inside this call, in order, with no
  // further frame.
  sequence.Kill(true);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"call", "complete"}));
}

TEST_F(SequenceTest, Sequence_RefusesChangesOnceStartedAndControlOfWhatItHolds) {
  Tween nested = ValueTween(1.0f, 0.5f);
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(nested);
  sequence.Append(nested);  // already held
  Frames(1);
  int lateCalls = 0;
  // Made after the sequence has started, so the append below comes too late and is refused.
  Tween late = tweens.DelayedCall(0.1f, [&] { ++lateCalls; });
  sequence.Append(late);
  nested.Kill();
  nested.Pause();
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
  EXPECT_TRUE(nested.IsActive());
  // One warning for each refused call: the second append of nested, the append of late, and the
  // Kill and Pause aimed at a held tween.
  EXPECT_EQ(scene.GetLog().Messages(LogLevel::Warning).size(), 4u);
  Frames(4);
  EXPECT_FLOAT_EQ(value, 1.0f);
  // The refused tween plays on its own.
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(SequenceTest, Sequence_OfADestroyedTargetSkipsItAndPlaysTheRest) {
  SceneObject& object = scene.CreateObject();
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(DOLocalMove(object.GetTransform(), vec3(1.0f), 0.5f))
      .Append(ValueTween(2.0f, 0.5f))
      .OnComplete([this] { events.push_back("complete"); });
  Frames(2);
  scene.Destroy(object);
  // Twelve frames in all cover the full 1 s, so the second tween has time to finish whether or not
  // the lost one's remaining time is skipped.
  Frames(10);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

}  // namespace
}  // namespace engine
