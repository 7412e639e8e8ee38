#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

using engine::Routine;
using engine::WaitFrames;
using engine::WaitSeconds;
using engine::WaitUntil;

// Sets a flag when the routine's frame is freed, so a test can tell a routine
// that ended from one that is merely waiting.
struct FrameFreed {
  bool* flag;
  ~FrameFreed() { *flag = true; }
};

class Runner : public engine::Component {
 public:
  // Counts the frames in which it resumed; waits `frames` frames between steps.
  Routine EveryNFrames(int frames, std::vector<int>& resumedOn) {
    for (;;) {
      co_await WaitFrames{frames};
      resumedOn.push_back(GetScene().GetTime().frameCount);
    }
  }
  Routine AfterSeconds(float seconds, int& resumedOn) {
    co_await WaitSeconds{seconds};
    resumedOn = GetScene().GetTime().frameCount;
  }
  Routine Until(std::function<bool()> condition, int& resumedOn) {
    co_await WaitUntil{std::move(condition)};
    resumedOn = GetScene().GetTime().frameCount;
  }
  Routine Steps(std::vector<int>& steps, bool& freed) {
    FrameFreed guard{&freed};
    steps.push_back(1);
    co_await WaitFrames();
    steps.push_back(2);
    co_await WaitFrames();
    steps.push_back(3);
  }
  Routine Immediate(int& runs) {
    ++runs;
    co_return;
  }
  Routine StopsItself(int& runs) {
    for (;;) {
      ++runs;
      co_await WaitFrames();
      StopAllRoutines();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    scene.Start();
  }
  void Frames(int n) { scene.StepFrames(n, kFrame); }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("Runner");
  Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, Start_RunsSynchronouslyUpToFirstWait) {
  std::vector<int> steps;
  bool freed = false;
  EXPECT_NE(runner.StartRoutine(runner.Steps(steps, freed)), 0u);
  EXPECT_EQ(steps, (std::vector<int>{1}));
  Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(freed);
  EXPECT_EQ(scene.GetRoutines().RunningCount(&runner), 0);
}

TEST_F(RoutineTest, Start_RoutineThatNeverWaitsFinishesAtOnce) {
  int runs = 0;
  EXPECT_EQ(runner.StartRoutine(runner.Immediate(runs)), 0u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(scene.GetRoutines().RunningCount(&runner), 0);
}

TEST_F(RoutineTest, WaitFrames_ResumesEveryNthFrame) {
  std::vector<int> one, three;
  runner.StartRoutine(runner.EveryNFrames(1, one));
  runner.StartRoutine(runner.EveryNFrames(3, three));
  Frames(6);
  EXPECT_EQ(one, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(three, (std::vector<int>{3, 6}));
}

TEST_F(RoutineTest, WaitSeconds_CountsGameTimeUnderTimeScale) {
  struct Case {
    float timeScale;
    float seconds;
    int frame;  // first frame whose game time reaches `seconds` (60 frames a second)
  };
  for (const Case& c : {Case{1.0f, 0.5f, 30}, Case{0.5f, 0.5f, 60}, Case{2.0f, 0.5f, 15}, Case{1.0f, 0.0f, 1}}) {
    engine::Scene local;
    local.Start();
    local.GetTimeSettings().timeScale = c.timeScale;
    Runner& r = local.CreateObject("Runner").AddComponent<Runner>();
    int resumedOn = -1;
    r.StartRoutine(r.AfterSeconds(c.seconds, resumedOn));
    local.StepFrames(c.frame - 1, kFrame);
    EXPECT_EQ(resumedOn, -1) << "scale " << c.timeScale << " seconds " << c.seconds;
    local.StepFrames(1, kFrame);
    EXPECT_EQ(resumedOn, c.frame) << "scale " << c.timeScale << " seconds " << c.seconds;
  }
}

TEST_F(RoutineTest, WaitSeconds_PausedTimeNeverResumes) {
  scene.GetTimeSettings().timeScale = 0.0f;
  int resumedOn = -1;
  runner.StartRoutine(runner.AfterSeconds(0.1f, resumedOn));
  Frames(100);
  EXPECT_EQ(resumedOn, -1);
}

TEST_F(RoutineTest, WaitUntil_ResumesInFirstLaterFrameWhereConditionHolds) {
  bool ready = true;  // already true: still waits for a later frame
  int resumedOn = -1;
  runner.StartRoutine(runner.Until([&] { return ready; }, resumedOn));
  EXPECT_EQ(resumedOn, -1);
  ready = false;
  Frames(3);
  EXPECT_EQ(resumedOn, -1);
  ready = true;
  Frames(1);
  EXPECT_EQ(resumedOn, 4);
}

TEST_F(RoutineTest, KeepsRunningWhileComponentIsDisabled) {
  std::vector<int> resumed;
  runner.StartRoutine(runner.EveryNFrames(1, resumed));
  runner.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(resumed.size(), 2u);
}

TEST_F(RoutineTest, EndsWhenComponentIsDestroyed) {
  std::vector<int> steps;
  bool freed = false;
  runner.StartRoutine(runner.Steps(steps, freed));
  scene.Destroy(runner);
  EXPECT_FALSE(freed);  // destruction waits for the end of the frame
  Frames(1);
  EXPECT_TRUE(freed);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));  // it was due in the frame of the destruction
  Frames(2);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, EndsWhenObjectOrParentIsDeactivatedAndDoesNotComeBack) {
  for (bool viaParent : {false, true}) {
    engine::SceneObject& parent = scene.CreateObject("Parent");
    engine::SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    Runner& r = child.AddComponent<Runner>();
    std::vector<int> steps;
    bool freed = false;
    r.StartRoutine(r.Steps(steps, freed));
    (viaParent ? parent : child).SetActive(false);
    EXPECT_TRUE(freed) << viaParent;
    (viaParent ? parent : child).SetActive(true);
    Frames(3);
    EXPECT_EQ(steps, (std::vector<int>{1})) << viaParent;
  }
}

TEST_F(RoutineTest, Start_RefusedOnInactiveObject) {
  object.SetActive(false);
  std::vector<int> steps;
  bool freed = false;
  EXPECT_EQ(runner.StartRoutine(runner.Steps(steps, freed)), 0u);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(scene.GetLog().Messages(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(RoutineTest, StopRoutine_StopsOnlyThatRoutine) {
  std::vector<int> kept, stopped;
  runner.StartRoutine(runner.EveryNFrames(1, kept));
  const engine::RoutineId id = runner.StartRoutine(runner.EveryNFrames(1, stopped));
  Frames(1);
  runner.StopRoutine(id);
  Frames(2);
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(RoutineTest, RoutineMayStopItselfWhileRunning) {
  int runs = 0;
  runner.StartRoutine(runner.StopsItself(runs));
  Frames(3);
  // Stopping takes effect at its next wait: the rest of that pass still runs once.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(scene.GetRoutines().RunningCount(&runner), 0);
}

TEST_F(RoutineTest, RoutineStartedDuringResumeWaitsForLaterFrame) {
  std::vector<int> inner;
  bool freed = false;
  std::vector<int> steps;
  struct Starter : engine::Component {
    Routine StartOther(Runner& r, std::vector<int>& out) {
      co_await WaitFrames();
      r.StartRoutine(r.EveryNFrames(1, out));
    }
  };
  Starter& starter = object.AddComponent<Starter>();
  starter.StartRoutine(starter.StartOther(runner, inner));
  runner.StartRoutine(runner.Steps(steps, freed));
  Frames(1);
  EXPECT_TRUE(inner.empty());
  Frames(1);
  EXPECT_EQ(inner, (std::vector<int>{2}));
}

class FrameWatcher : public engine::Component {
 public:
  // Notes where its frame lives, then waits one frame.
  Routine Watch(const void*& frame) {
    // Used on both sides of the wait, so it lives in the routine's frame.
    int local = 0;
    frame = &local;
    co_await WaitFrames();
    frame = &local;
  }
};

// Starting a routine every few frames (an ice read-back per penguin) takes its frame
// from the scene's pool: a finished frame's memory serves the next one.
TEST(RoutineFramePoolTest, AFinishedRoutinesFrameServesTheNextOne) {
  engine::Scene scene;
  auto& watcher = scene.CreateObject().AddComponent<FrameWatcher>();
  scene.Start();
  const void* first = nullptr;
  const void* second = nullptr;
  watcher.StartRoutine(watcher.Watch(first));
  EXPECT_EQ(scene.GetRoutines().GetFramePool()->Outstanding(), 1);
  scene.StepFrames(2);
  EXPECT_EQ(scene.GetRoutines().GetFramePool()->Outstanding(), 0);
  watcher.StartRoutine(watcher.Watch(second));
  EXPECT_EQ(first, second);
}

// A routine made but never started may outlive its scene; its frame still goes back safely.
TEST(RoutineFramePoolTest, ARoutineOutlivingItsSceneIsFreedSafely) {
  std::optional<Routine> kept;
  const void* frame = nullptr;
  {
    engine::Scene scene;
    auto& watcher = scene.CreateObject().AddComponent<FrameWatcher>();
    kept.emplace(watcher.Watch(frame));
  }
  kept.reset();
  SUCCEED();
}

}  // namespace
