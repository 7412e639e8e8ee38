#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/TalvoTimer.h"
#include "game/toolkit/TimerUpdater.h"

using TalvoGames::TalvoTimer;
using TalvoGames::TimerUpdater;

namespace {

// A scene with a timer updater whose frames may be longer than the usual clamp.
class TimerTest : public testing::Test {
 protected:
  TimerTest() {
    scene.GetTimeSettings().maximumDeltaTime = 10.0f;
    updater = &scene.CreateObject("Timers").AddComponent<TimerUpdater>();
    scene.Start();
  }

  // Records "frame:event" for each callback of the timer.
  void Record(TalvoTimer& timer) {
    timer.OnDelayComplete([this] { Note("delay"); });
    timer.OnUpdate([this] { Note("update"); });
    timer.OnRepeatStepComplete([this] { Note("repeat"); });
    timer.OnComplete([this] { Note("complete"); });
  }
  void Note(const std::string& what) { events.push_back(std::to_string(frame) + ":" + what); }

  void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      scene.Step(seconds);
    }
  }

  engine::Scene scene;
  TimerUpdater* updater = nullptr;
  std::vector<std::string> events;
  int frame = 0;
};

struct SequenceCase {
  const char* name;
  float interval;
  float delay;
  int repeatCount;
  float updateEventInterval;
  float frameSeconds;
  int frames;
  std::vector<std::string> expected;
};

class TimerSequenceTest : public TimerTest, public testing::WithParamInterface<SequenceCase> {};

}  // namespace

TEST_P(TimerSequenceTest, ReportsEachMomentOnTheExpectedFrame) {
  const SequenceCase& c = GetParam();
  auto timer = TalvoTimer::Create(scene, c.interval, c.delay, c.repeatCount, true, c.updateEventInterval);
  Record(*timer);
  Frames(c.frames, c.frameSeconds);
  EXPECT_EQ(events, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TimerSequenceTest,
    testing::Values(
        SequenceCase{"OneCycle", 1, 0, 0, 0, 0.5f, 6, {"1:delay", "2:update", "3:update", "4:complete"}},
        SequenceCase{"OneRepeat",
                     1,
                     0,
                     1,
                     0,
                     0.5f,
                     8,
                     {"1:delay", "2:update", "3:update", "4:repeat", "5:update", "6:complete"}},
        SequenceCase{"DelayThenCycle", 1, 1, 0, 0, 0.5f, 8, {"3:delay", "4:update", "5:update", "6:complete"}},
        // The delay counts once per run: the second cycle starts right after the first.
        SequenceCase{"DelayCountsOncePerRun",
                     1,
                     1,
                     1,
                     0,
                     0.5f,
                     10,
                     {"3:delay", "4:update", "5:update", "6:repeat", "7:update", "8:complete"}},
        // The overshoot of a cycle carries into the next one, so a long frame can end two in a row.
        SequenceCase{"OvershootCarries",
                     1,
                     0,
                     -1,
                     0,
                     0.75f,
                     7,
                     {"1:delay", "2:update", "3:repeat", "4:repeat", "5:update", "6:repeat", "7:repeat"}},
        SequenceCase{
            "OtherNegativeRepeatIsNone", 1, 0, -3, 0, 0.5f, 6, {"1:delay", "2:update", "3:update", "4:complete"}},
        // Ticks are throttled without drift: the accumulator first reaches 0.5 on frame 4.
        SequenceCase{
            "ThrottledTicks", 100, 0, 0, 0.5f, 0.25f, 10, {"1:delay", "4:update", "6:update", "8:update", "10:update"}},
        // Never more than one tick per frame, however long the frame.
        SequenceCase{
            "OneTickPerLongFrame", 100, 0, 0, 0.25f, 1.0f, 5, {"1:delay", "3:update", "4:update", "5:update"}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(TimerTest, CompletedTimerKeepsItsOverrunTime) {
  auto timer = TalvoTimer::Create(scene, 1.0f, 0.0f);
  Frames(6, 0.5f);
  EXPECT_TRUE(timer->IsCompleted());
  EXPECT_FALSE(updater->Contains(*timer));
  EXPECT_FLOAT_EQ(timer->ElapsedTime(), 1.5f);
  EXPECT_FLOAT_EQ(timer->NormalizedElapsedTime(), 1.0f);
  EXPECT_FLOAT_EQ(timer->LeftTime(), -0.5f);
}

TEST_F(TimerTest, RepeatCountsCyclesAndFlagsAreSetBeforeCallbacks) {
  auto timer = TalvoTimer::Create(scene, 1.0f, 0.0f, 1);
  std::vector<std::string> seen;
  TalvoTimer* t = timer.get();
  timer->OnDelayComplete([&] { seen.push_back(t->IsDelayCompleted() ? "delay flag" : "no delay flag"); });
  timer->OnRepeatStepComplete([&] { seen.push_back("cycles " + std::to_string(t->CycleCount())); });
  timer->OnComplete([&] { seen.push_back(t->IsCompleted() ? "complete flag" : "no complete flag"); });
  Frames(8, 0.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"delay flag", "cycles 1", "complete flag"}));
  EXPECT_EQ(timer->CycleCount(), 1);
}

TEST_F(TimerTest, DelayedCallbackEndsOneFrameLaterWhenFramesReachTheDelayExactly) {
  const struct {
    float delay;
    int pass;
  } cases[] = {{0.0f, 2}, {1.0f, 4}, {0.9f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    int calledOn = 0;
    int pass = 0;
    TalvoTimer::DelayedCallback(scene, c.delay, [&] { calledOn = pass; });
    while (pass < 6) {
      ++pass;
      scene.Step(0.5f);
    }
    EXPECT_EQ(calledOn, c.pass);
    // Nobody holds the timer; the updater has dropped it.
    EXPECT_EQ(updater->TimerCount(), 0);
  }
}

TEST_F(TimerTest, ScaledTimerStandsStillAtTimeScaleZeroIndependentOneGoesOn) {
  auto scaled = TalvoTimer::Create(scene, 5.0f, 1.0f);
  auto independent = TalvoTimer::Create(scene, 5.0f, 1.0f);
  independent->SetTimeScaleIndependent(true);
  scene.GetTimeSettings().timeScale = 0.0f;
  Frames(4, 0.5f);
  EXPECT_FLOAT_EQ(scaled->ElapsedTimeWithDelay(), 0.0f);
  EXPECT_FALSE(scaled->IsDelayCompleted());
  EXPECT_FLOAT_EQ(independent->ElapsedTimeWithDelay(), 2.0f);
  EXPECT_TRUE(independent->IsDelayCompleted());
}

TEST_F(TimerTest, PauseAndResumeBeforeTheNextPassLeavesNoGap) {
  auto timer = TalvoTimer::Create(scene, 5.0f, 0.0f);
  Frames(2, 0.5f);
  timer->Pause();
  EXPECT_TRUE(updater->IsRemovalRequested(*timer));
  timer->Resume();
  EXPECT_FALSE(updater->IsRemovalRequested(*timer));
  Frames(2, 0.5f);
  EXPECT_TRUE(updater->Contains(*timer));
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 2.0f);
}

TEST_F(TimerTest, PausedTimerStopsAndStartReloadsRepeatsWhileResumeKeepsThem) {
  auto timer = TalvoTimer::Create(scene, 1.0f, 0.0f, 2);
  Frames(4, 0.5f);  // one repeat done
  ASSERT_EQ(timer->CycleCount(), 1);
  timer->Pause();
  Frames(3, 0.5f);
  EXPECT_FALSE(updater->Contains(*timer));
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 1.0f);
  timer->Resume();
  EXPECT_EQ(timer->CycleCount(), 1);
  timer->Pause();
  timer->Start();
  EXPECT_EQ(timer->CycleCount(), 0);
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 1.0f);  // Start keeps the elapsed time
}

TEST_F(TimerTest, RestartInsideCompletionKeepsTheTimerRunning) {
  auto timer = TalvoTimer::Create(scene, 1.0f, 0.0f);
  int completions = 0;
  TalvoTimer* t = timer.get();
  timer->OnComplete([&] {
    if (++completions == 1) t->Restart();
  });
  Frames(4, 0.5f);
  ASSERT_EQ(completions, 1);
  EXPECT_TRUE(timer->IsStarted());
  EXPECT_FALSE(timer->IsCompleted());
  // The completing frame's time already counts in the new run.
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.5f);
  Frames(2, 0.5f);
  EXPECT_TRUE(updater->Contains(*timer));
  Frames(2, 0.5f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TimerTest, StartIgnoresACompletedTimerRestartRunsItAgain) {
  auto timer = TalvoTimer::Create(scene, 0.5f, 0.0f);
  int completions = 0;
  timer->OnComplete([&] { ++completions; });
  Frames(4, 0.5f);
  ASSERT_EQ(completions, 1);
  timer->Start();
  Frames(4, 0.5f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(updater->Contains(*timer));
  timer->Restart();
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
  Frames(4, 0.5f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TimerTest, ResetStopsAndClearsUntilStart) {
  auto timer = TalvoTimer::Create(scene, 1.0f, 0.0f);
  Frames(6, 0.5f);
  timer->Reset();
  EXPECT_FALSE(timer->IsCompleted());
  EXPECT_FALSE(timer->IsDelayCompleted());
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
  Frames(2, 0.5f);
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
  timer->Start();
  Frames(2, 0.5f);
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 1.0f);
}

TEST_F(TimerTest, PassAdvancesOnlyTimersRegisteredWhenItBegan) {
  auto first = TalvoTimer::Create(scene, 0.0f, 0.0f);
  auto paused = TalvoTimer::Create(scene, 100.0f, 0.0f);
  std::shared_ptr<TalvoTimer> created;
  first->OnComplete([&] {
    created = TalvoTimer::Create(scene, 100.0f, 0.0f);
    paused->Pause();
  });
  Frames(2, 0.5f);  // first completes on the second pass
  ASSERT_TRUE(created);
  // Made during the pass: listed, but first advanced by the next pass.
  EXPECT_TRUE(updater->Contains(*created));
  EXPECT_FLOAT_EQ(created->ElapsedTimeWithDelay(), 0.0f);
  // Paused during the pass: still listed and still advanced by that pass.
  EXPECT_TRUE(updater->Contains(*paused));
  EXPECT_FLOAT_EQ(paused->ElapsedTimeWithDelay(), 1.0f);
  Frames(1, 0.5f);
  EXPECT_FALSE(updater->Contains(*paused));
  EXPECT_FALSE(updater->Contains(*first));
  EXPECT_FLOAT_EQ(paused->ElapsedTimeWithDelay(), 1.0f);
  EXPECT_FLOAT_EQ(created->ElapsedTimeWithDelay(), 0.5f);
}

TEST_F(TimerTest, RangeIntervalIsRedrawnAfterEachRepeatCallback) {
  auto timer = TalvoTimer::Create(scene, FloatRange(1.0f, 2.0f), 0.0f, -1);
  std::vector<float> finished;
  std::vector<float> drawn{timer->Interval()};
  TalvoTimer* t = timer.get();
  timer->OnRepeatStepComplete([&] { finished.push_back(t->Interval()); });
  for (int i = 0; i < 40; ++i) {
    Frames(1, 0.25f);
    if (drawn.back() != timer->Interval()) drawn.push_back(timer->Interval());
  }
  ASSERT_GE(finished.size(), 3u);
  for (float interval : drawn) {
    EXPECT_GE(interval, 1.0f);
    EXPECT_LE(interval, 2.0f);
  }
  // Inside the callback the interval is still the one of the cycle that ended.
  for (std::size_t i = 0; i < finished.size(); ++i) EXPECT_EQ(finished[i], drawn[i]);
}

TEST_F(TimerTest, TimersOfASceneWithoutUpdaterNeverAdvance) {
  engine::Scene bare;
  auto timer = TalvoTimer::Create(bare, 1.0f, 0.0f);
  EXPECT_TRUE(timer->IsStarted());
  bare.StepFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
  timer->Pause();
  timer->Restart();
}

TEST_F(TimerTest, NormalizedElapsedTimeOfAnEmptyOrShortenedInterval) {
  const struct {
    const char* name;
    float interval;
    float delay;
    int frames;  // 0.5 s frames before AddInterval
    float addInterval;
    float normalized;
  } cases[] = {
      // A zero interval reads done once the delay has ended, and never NaN.
      {"ZeroBeforeDelayEnds", 0.0f, 1.0f, 0, 0.0f, 0.0f},
      {"ZeroAfterDelay", 0.0f, 1.0f, 3, 0.0f, 1.0f},
      // A cycle shortened below zero clamps to 0, like any other negative ratio.
      {"RunningCycleShortenedPastZero", 2.0f, 0.0f, 2, -3.0f, 0.0f},
      {"RunningCycleShortenedToTheElapsedTime", 2.0f, 0.0f, 3, -1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto timer = TalvoTimer::Create(scene, c.interval, c.delay);
    Frames(c.frames, 0.5f);
    timer->AddInterval(c.addInterval);
    EXPECT_FLOAT_EQ(timer->NormalizedElapsedTime(), c.normalized);
    timer->Pause();
  }
}

TEST_F(TimerTest, TextFormShowsNameFlagsAndElapsedTime) {
  auto timer = TalvoTimer::Create(scene, 3.0f, 0.5f);
  timer->SetName("Spawn");
  Frames(3, 0.5f);
  EXPECT_EQ(timer->ToString(), "Name: Spawn IsStarted: True  IsCompleted: False ElapsedTime:1");
  EXPECT_EQ(TalvoTimer::Create(scene, 2.0f)->ToString(), "Name:  IsStarted: False  IsCompleted: False ElapsedTime:0");
}

TEST_F(TimerTest, ConfigurationChainsAndLeavesTheTimerStopped) {
  auto timer = TalvoTimer::Create(scene, 1.0f);
  timer->SetDelay(0.5f).SetInterval(2.0f).AddInterval(-0.5f).SetRepeatCount(3).SetTimeScaleIndependent(true);
  EXPECT_FALSE(timer->IsStarted());
  EXPECT_FALSE(updater->Contains(*timer));
  EXPECT_FLOAT_EQ(timer->Interval(), 1.5f);
  EXPECT_TRUE(timer->IsTimeScaleIndependent());
  timer->Start();
  EXPECT_TRUE(updater->Contains(*timer));
  EXPECT_EQ(timer->CycleCount(), 0);
}

namespace {

// Owns the frame routines under test.
class RoutineOwner : public engine::Component {};

// Steps 0.5 s frames until the owner's routines have ended; the frame they ended on.
int FrameRoutineEnded(engine::Scene& scene, RoutineOwner& owner) {
  for (int i = 0; i < 20; ++i) {
    if (scene.GetRoutines().RunningCount(&owner) == 0) return scene.GetTime().frameCount;
    scene.Step(0.5f);
  }
  return -1;
}

}  // namespace

TEST_F(TimerTest, WaitRoutinesEndOneFrameAfterSeeingTheirCondition) {
  auto& owner = scene.CreateObject("Owner").AddComponent<RoutineOwner>();

  // An infinite timer counts as complete at once; the routine still takes one frame.
  auto infinite = TalvoTimer::Create(scene, 1.0f, 0.0f, -1);
  owner.StartRoutine(infinite->WaitForComplete());
  EXPECT_EQ(FrameRoutineEnded(scene, owner), 1);

  // The delay of 1 s ends on the third 0.5 s frame after this one; seen then, over a frame later.
  auto delayed = TalvoTimer::Create(scene, 1.0f, 1.0f);
  const int start = scene.GetTime().frameCount;
  owner.StartRoutine(delayed->WaitForDelayComplete());
  EXPECT_EQ(FrameRoutineEnded(scene, owner), start + 4);

  // Completion comes three frames after the delay: update, update, complete.
  owner.StartRoutine(delayed->WaitForComplete());
  EXPECT_EQ(FrameRoutineEnded(scene, owner), start + 7);
  EXPECT_TRUE(delayed->IsCompleted());
}
