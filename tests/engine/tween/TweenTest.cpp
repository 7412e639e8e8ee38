/*
 * Covers the life of single tweens: timing, delay, loops, killing, replaying, changed values and
 * the shortcuts for transforms. The tests mostly make a linear tween of the fixture's float, step
 * 0.1 s frames and compare the value with the one worked out from the elapsed time. A tween
 * removes itself when it completes unless auto-kill is off, so tests that replay one turn that off
 * first. Handles outlive their tweens, and several tests rely on dead handles doing nothing.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using testing_tween::FrameHook;
using testing_tween::TweenTest;

TEST_F(TweenTest, Timing_ReachesItsEndAfterItsDurationAndCompletesOnce) {
  Tween tween = ValueTween(10.0f, 1.0f).OnComplete([this] { ++completions; });
  EXPECT_EQ(tween.Duration(), 1.0f);
  Frames(5);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  EXPECT_TRUE(tween.IsPlaying());
  Frames(5);
  // Compared exactly: the last frame lands on the end value itself, with no rounding left over
  // from adding up frame times.
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  // Frames past the end show that the completion does not run again.
  Frames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, Timing_ATweenMadeInAFrameStartsCountingOnTheNextFrame) {
  FrameHook& hook = scene.CreateObject().AddComponent<FrameHook>();
  int madeOnFrame = 0;
  int completedOnFrame = 0;
  hook.onUpdate = [&] {
    // The hook runs in every frame but must make one tween only. Zero stands for not made yet,
    // which works because frame numbers are above 0 by then.
    if (madeOnFrame) return;
    madeOnFrame = scene.GetTime().frameCount;
    ValueTween(1.0f, 1.0f).OnComplete([&] { completedOnFrame = scene.GetTime().frameCount; });
  };
  Frames(1);
  EXPECT_EQ(value, 0.0f);
  Frames(12);
  // Ten frames of 0.1 s after the one it was made in. Counting the making frame as well would
  // finish it at + 9.
  EXPECT_EQ(completedOnFrame, madeOnFrame + 10);
}

TEST_F(TweenTest, Delay_WaitsAndReadsTheStartValueWhenTheDelayEnds) {
  ValueTween(10.0f, 1.0f).SetDelay(0.5f);
  Frames(3);
  EXPECT_EQ(value, 0.0f);
  value = 6.0f;  // changed by someone else during the delay
  Frames(2);
  // The delay has just ended and the tween has read 6 as its start.
  EXPECT_NEAR(value, 6.0f, 1e-4f);
  Frames(5);
  // Halfway from 6 to 10. With the start read at creation, this would be 5.
  EXPECT_NEAR(value, 8.0f, 1e-4f);
  Frames(5);
  EXPECT_EQ(value, 10.0f);
}

// One kind of looping and the values expected from a linear tween from 0 to 10 that takes 1 s per
// loop.
struct LoopCase {
  int loops;
  LoopType type;
  float halfWay;  // value half a loop into the last loop
  float end;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, Loops_PlayEveryLoopAndEndWhereTheirKindSays) {
  const LoopCase c = GetParam();
  Tween tween = ValueTween(10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([this] { ++completions; });
  EXPECT_FLOAT_EQ(tween.Duration(), static_cast<float>(c.loops));
  // Ten frames per finished loop, then half of the last one: 25 frames for three loops.
  Frames(10 * (c.loops - 1) + 5);
  EXPECT_NEAR(value, c.halfWay, 1e-3f);
  EXPECT_EQ(completions, 0);
  Frames(5);
  EXPECT_NEAR(value, c.end, 1e-4f);
  EXPECT_EQ(completions, 1);
}

// Yoyo ends at the start after an even number of loops and at the end after an odd one.
// Incremental moves on by 10 per loop, so its third loop runs from 20 to 30 and is at 25 halfway.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoopTest,
                         ::testing::Values(LoopCase{2, LoopType::Yoyo, 5.0f, 0.0f},
                                           LoopCase{5, LoopType::Yoyo, 5.0f, 10.0f},
                                           LoopCase{3, LoopType::Restart, 5.0f, 10.0f},
                                           LoopCase{3, LoopType::Incremental, 25.0f, 30.0f}));

TEST_F(TweenTest, Loops_YoyoRetracesTheEasedPathBackToTheStart) {
  std::vector<float> seen;
  tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f)
      .SetEase(Ease::OutQuad)
      .SetLoops(2, LoopType::Yoyo)
      .OnUpdate([&] { seen.push_back(value); });
  Frames(20);
  // The loop below indexes up to 18, so a wrong count must stop the test here.
  ASSERT_EQ(seen.size(), 20u);
  // seen[9] is the turning point at 1.0 s, so seen[0] at 0.1 s pairs with seen[18] at 1.9 s.
  // Easing afresh from the top would give 8.1 at 1.1 s, where retracing gives 9.9.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(seen[i], seen[18 - i], 1e-4f) << i;
  EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, Loops_ForeverNeverCompletes) {
  Tween tween = ValueTween(1.0f, 0.3f).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++completions; });
  // -1 stands for an endless tween, which has no total length.
  EXPECT_EQ(tween.Duration(), -1.0f);
  Frames(200);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(completions, 0);
  // 200 frames are 20 s, or about 66 loops of 0.3 s; 60 leaves room for rounding.
  EXPECT_GE(tween.CompletedLoops(), 60);
}

TEST_F(TweenTest, SpeedBased_DurationIsTheDistanceOverTheSpeed) {
  value = 1.0f;
  // The second argument is now a speed: from 1 to 5 is a distance of 4, at 2 per second 2 s.
  Tween tween = ValueTween(5.0f, 2.0f).SetSpeedBased().OnComplete([this] { ++completions; });
  // The distance needs the start value, so the duration is asked for only after a first frame.
  Frames(1);
  EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
  Frames(18);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, Kill_RunsTheCompletionOnlyWhenAsked) {
  Tween kept = ValueTween(10.0f, 1.0f).OnComplete([this] { ++completions; });
  Frames(3);
  kept.Kill();
  EXPECT_FALSE(kept.IsActive());
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  Frames(10);
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  EXPECT_EQ(completions, 0);

  // Starts from the 3 where the killed tween left the value.
  Tween completed = ValueTween(-1.0f, 1.0f).OnComplete([this] { ++completions; });
  Frames(2);
  // Jumps to the end value and runs the completion within the call, without waiting for a frame.
  completed.Kill(true);
  EXPECT_EQ(value, -1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(completed.IsActive());
}

TEST_F(TweenTest, DelayedCall_RunsOnceAfterItsTimeAndNeverWhenKilledWithoutCompleting) {
  int calls = 0;
  Tween call = tweens.DelayedCall(0.5f, [&] { ++calls; });
  Frames(4);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(call.IsActive());

  Tween cancelled = tweens.DelayedCall(0.5f, [&] { ++calls; });
  Frames(2);
  cancelled.Kill();
  Frames(10);
  EXPECT_EQ(calls, 1);

  Tween hurried = tweens.DelayedCall(0.5f, [&] { ++calls; });
  hurried.Kill(true);
  EXPECT_EQ(calls, 2);
  // The handle is dead by now, so even a completing kill must not run the call again.
  hurried.Kill(true);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, Handle_IsInertOnceKilledEvenWhenItsSlotIsReused) {
  Tween old = ValueTween(10.0f, 1.0f);
  old.Kill();
  Frames(1);
  float other = 0.0f;
  // Made a frame after the kill, so it can take over the old tween's slot. The calls on old below
  // must not reach it.
  Tween fresh = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  old.Pause();
  old.Kill(true);
  old.ChangeEndValue(100.0f);
  old.Restart();
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old == fresh);
  EXPECT_TRUE(fresh.IsPlaying());
  // A dead handle answers 0 instead of the length its tween once had.
  EXPECT_EQ(old.Duration(), 0.0f);
  Frames(10);
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, Target_ATweenOfADestroyedObjectIsDroppedWithoutItsCallbacks) {
  SceneObject& object = scene.CreateObject("Moving");
  // The tween moves the transform; value only counts the updates: three frames plus the one that
  // carries out the destruction make 4.
  Tween tween = DOLocalMove(object.GetTransform(), vec3(0.0f, 5.0f, 0.0f), 1.0f)
                    .OnComplete([this] { ++completions; })
                    .OnUpdate([this] { value += 1.0f; });
  Frames(3);
  // Destruction is carried out at the end of the next frame, which still moves it once.
  scene.Destroy(object);
  Frames(10);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenTest, KillTweensOf_KillsTheTargetsTweensAndSequencesHoldingThemOnly) {
  Transform& a = scene.CreateObject("A").GetTransform();
  Transform& b = scene.CreateObject("B").GetTransform();
  Tween moveA = DOLocalMove(a, vec3(1.0f), 1.0f);
  Tween moveB = DOLocalMove(b, vec3(1.0f), 1.0f);
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(DOScale(a, 2.0f, 1.0f));
  EXPECT_TRUE(tweens.IsTweening(a));

  // The scene object stands for its transform.
  EXPECT_TRUE(tweens.IsTweening(a.GetSceneObject()));
  // A move, a scale and the sequence holding the scale all end, yet the count is 2: a held tween
  // and its sequence count as one.
  EXPECT_EQ(tweens.KillTweensOf(a), 2);
  EXPECT_FALSE(moveA.IsActive());
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_TRUE(moveB.IsActive());
  EXPECT_FALSE(tweens.IsTweening(a));
  Frames(10);
  // No frame ran before the kill, so a has neither moved nor grown.
  EXPECT_EQ(a.GetLocalPosition(), vec3(0.0f));
  EXPECT_EQ(a.GetLocalScale(), vec3(1.0f));
  EXPECT_EQ(b.GetLocalPosition(), vec3(1.0f));
}

TEST_F(TweenTest, AutoKillOff_KeepsTheTweenToReplayWithNewValues) {
  Tween tween = ValueTween(1.0f, 0.5f).SetAutoKill(false).OnComplete([this] { ++completions; });
  Frames(5);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());

  // Play then change values, as a progress bar does on every animated set.
  tween.Play();
  // Sets start, end and duration, and writes the new start at once, before any frame.
  tween.ChangeValues(0.2f, 0.8f, 1.0f);
  EXPECT_FLOAT_EQ(value, 0.2f);
  Frames(5);
  // Halfway from 0.2 to 0.8 over the new 1 s.
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  Frames(5);
  EXPECT_FLOAT_EQ(value, 0.8f);
  EXPECT_EQ(completions, 2);

  // -1 keeps the current duration, 1 s, and true starts from the present value, 0.8, instead of
  // the stored start.
  tween.ChangeEndValue(0.0f, -1.0f, true);
  Frames(10);
  EXPECT_FLOAT_EQ(value, 0.0f);
  tween.ChangeStartValue(1.0f);
  tween.Restart();
  EXPECT_FLOAT_EQ(value, 1.0f);
  Frames(10);
  // One completion per finished run: the first, then after ChangeValues, ChangeEndValue and
  // Restart.
  EXPECT_EQ(completions, 4);
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, Loops_ZeroPlaysOnceAndElapsedWithinALoopRestartsEachLoop) {
  Tween once = ValueTween(10.0f, 1.0f).SetLoops(0).OnComplete([this] { ++completions; });
  EXPECT_FLOAT_EQ(once.Duration(), 1.0f);
  float looped = 0.0f;
  Tween three =
      tweens.To<float>([&looped] { return looped; }, [&looped](float v) { looped = v; }, 1.0f, 1.0f).SetLoops(3);
  Frames(15);
  // 1.5 s is halfway through the second loop: 0.5 s within the loop, 1.5 s with the finished loop
  // included.
  EXPECT_NEAR(three.Elapsed(false), 0.5f, 1e-4f);
  EXPECT_NEAR(three.Elapsed(true), 1.5f, 1e-4f);
  EXPECT_EQ(three.CompletedLoops(), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, ChangeValues_StartBeforeTheDelayEndsAndEndWithOrWithoutReadingTheStart) {
  value = 1.0f;
  Tween delayed = ValueTween(10.0f, 1.0f).SetDelay(0.5f);
  Frames(2);
  delayed.ChangeStartValue(4.0f);
  Frames(10);  // the rest of the delay, 0.3 s, then 0.7 of the way from the new start, not from 1
  // 4 + 0.7 * 6 = 8.2; from the original 1 it would be 7.3.
  EXPECT_NEAR(value, 8.2f, 1e-4f);

  // Has 0.3 s left to run and would otherwise write to the same value as the next tween.
  delayed.Kill();
  value = 0.0f;
  Tween tween = ValueTween(10.0f, 1.0f);
  Frames(5);
  tween.ChangeEndValue(20.0f);  // back to the start it read, 0
  Frames(5);
  // The change also starts the time over, so five more frames are half of the way from 0 to 20.
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  tween.ChangeEndValue(0.0f, -1.0f, true);  // from where it is now, 10
  Frames(5);
  EXPECT_NEAR(value, 5.0f, 1e-4f);

  quat rotation = Math::Euler(vec3(0.0f));
  Tween turn = tweens.To<quat>([&rotation] { return rotation; }, [&rotation](quat q) { rotation = q; },
                               Math::Euler(vec3(0.0f, 90.0f, 0.0f)), 1.0f);
  Frames(2);
  turn.ChangeEndValue(Math::Euler(vec3(0.0f, -60.0f, 0.0f)));
  Frames(10);
  // For unit quaternions a dot product of 1 means the same rotation, so the turn ended at -60 and
  // not at the former 90.
  EXPECT_NEAR(glm::dot(rotation, Math::Euler(vec3(0.0f, -60.0f, 0.0f))), 1.0f, 1e-5f);
}

TEST_F(TweenTest, ChangeValues_OfTheWrongTypeAreRefusedWithAWarning) {
  Tween tween = ValueTween(1.0f, 1.0f);
  // A vec3 cannot be the end of a float tween, so the old end of 1 stays in force and is reached
  // below.
  tween.ChangeEndValue(vec3(5.0f));
  Frames(10);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(scene.GetLog().Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(TweenTest, PauseAndPlay_StopAndResumeWhereItWas) {
  Tween tween = ValueTween(10.0f, 1.0f);
  Frames(2);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  Frames(5);
  EXPECT_NEAR(value, 2.0f, 1e-4f);
  tween.Play();
  Frames(8);
  // Two frames before the pause and eight after it make the full 1 s; the five in between do not
  // count.
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, Goto_JumpsToATimeAndAppliesIt) {
  Tween tween = ValueTween(10.0f, 1.0f).SetAutoKill(false);
  // Applies the value for 0.25 s within the call and leaves the tween paused.
  tween.Goto(0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  EXPECT_FALSE(tween.IsPlaying());
  Frames(3);
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  tween.Goto(0.5f, true);
  Frames(1);
  // Passing true lets it play on: 0.5 s plus one frame is 0.6 of the way to 10.
  EXPECT_NEAR(value, 6.0f, 1e-4f);
}

TEST_F(TweenTest, Callbacks_MayChainKillAndRestartTweens) {
  // A completion that starts the next tween of the same value.
  ValueTween(1.0f, 0.2f).OnComplete([this] { ValueTween(3.0f, 0.2f); });
  // Two frames for the first tween and two for the one its completion makes, which starts counting
  // in the frame after.
  Frames(4);
  EXPECT_EQ(value, 3.0f);

  // An update that kills its own tween stops it at once.
  Tween self;
  // self is declared first because the lambda captures it by reference; it holds the tween by the
  // time an update runs.
  self = ValueTween(10.0f, 1.0f).OnUpdate([&] {
    if (value >= 5.0f) self.Kill();
  });
  Frames(20);
  EXPECT_FALSE(self.IsActive());
  // It starts from the 3 left above and gains 0.7 per frame: 3.7, 4.4, 5.1. The kill comes at 5.1,
  // and one more frame would give 5.8, outside the tolerance.
  EXPECT_NEAR(value, 5.0f, 0.3f);

  // A completion that restarts its tween plays it again.
  Tween again;
  again = ValueTween(0.0f, 0.2f).SetAutoKill(false).OnComplete([&] {
    // Restarts twice, so three runs of two frames each fit into the ten frames. Auto-kill is off
    // so that the tween still exists to be restarted.
    if (++completions < 3) again.Restart();
  });
  Frames(10);
  EXPECT_EQ(completions, 3);
  EXPECT_TRUE(again.IsComplete());
}

TEST_F(TweenTest, IntTween_PassesEveryWholeValueOnTheWayDown) {
  int number = -1;
  std::vector<int> seen;
  tweens
      .To<int>([] { return 10; },
               [&](int v) {
                 if (seen.empty() || seen.back() != v) seen.push_back(v);
               },
               0, 1.0f)
      .SetEase(Ease::Linear);
  // Ten frames of 0.01 s per whole number, so none can be jumped over.
  Frames(100, 0.01f);
  // Eleven values, 10 down to 0. The 10 has to appear too, although the first frame already stands
  // at 9.9.
  ASSERT_EQ(seen.size(), 11u);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(seen[i], 10 - i);
  (void)number;
}

TEST_F(TweenTest, Rotations_TurnTheShortWayOrMakeFullTurns) {
  Transform& spinner = scene.CreateObject().GetTransform();
  Transform& turner = scene.CreateObject().GetTransform();
  // As an orientation, 360 degrees equals the start and nothing would turn; this mode takes the
  // angle as given and makes the full turn.
  DOLocalRotate(spinner, vec3(0.0f, 360.0f, 0.0f), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  DOLocalRotate(turner, vec3(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Frames(5);
  // Half a full turn faces backwards; the short way to 270 is -90, so half of it is -45.
  EXPECT_NEAR(spinner.Forward().z, -1.0f, 1e-4f);
  // The sine of -45 degrees. Going the long way to 270 would have it at 135 by now, with x
  // positive.
  EXPECT_NEAR(turner.Forward().x, -0.70710677f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(spinner.Forward().z, 1.0f, 1e-4f);
  EXPECT_NEAR(turner.Forward().x, -1.0f, 1e-4f);

  DOLocalRotate(spinner, vec3(90.0f, 0.0f, 0.0f), 0.8f).SetEase(Ease::InQuad);
  Frames(8);
  EXPECT_NEAR(spinner.GetLocalEulerAngles().x, 90.0f, 0.05f);
}

TEST_F(TweenTest, Shortcuts_MoveOneAxisOrMoveRelativeBackAndForth) {
  Transform& holder = scene.CreateObject().GetTransform();
  holder.SetLocalPosition(vec3(1.0f, 2.0f, 3.0f));
  DOLocalMoveY(holder, 5.0f, 0.5f);
  Frames(2);
  // Moves x and z while the y tween is running; a tween that wrote the whole position would put
  // them back to 1 and 3.
  holder.SetLocalPosition(vec3(7.0f, holder.GetLocalPosition().y, 8.0f));
  Frames(3);
  EXPECT_EQ(holder.GetLocalPosition(), vec3(7.0f, 5.0f, 8.0f));

  Transform& floater = scene.CreateObject().GetTransform();
  floater.SetLocalPosition(vec3(1.0f, 2.0f, 3.0f));
  // Relative makes the end an offset from the start: z goes from 3 to 3 + 1 = 4 in five frames and
  // is back at 3 after five more.
  DOLocalMove(floater, vec3(0.0f, 0.0f, 1.0f), 0.5f).SetRelative().SetLoops(-1, LoopType::Yoyo);
  Frames(5);
  EXPECT_NEAR(floater.GetLocalPosition().z, 4.0f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(floater.GetLocalPosition().z, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
