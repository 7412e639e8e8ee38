#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// Records every callback of a few components and every hook of a scene system
// across frames with zero, one and two physics steps, a routine, a component
// created during a physics step and two destructions, and compares the record
// with the frame loop's fixed order.

namespace {

using Record = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(std::string label, Record& record) : label(std::move(label)), record(record) {}

  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void OnDisable() override { Write("OnDisable"); }
  void Start() override { Write("Start"); }
  void Update() override {
    Write("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Write("LateUpdate"); }
  void FixedUpdate() override {
    Write("FixedUpdate");
    if (onFixedUpdate) onFixedUpdate();
  }
  void OnDestroy() override { Write("OnDestroy"); }

  engine::Routine EveryFrame() {
    Write("routine begins");
    for (;;) {
      co_await engine::WaitFrames();
      Write("routine");
    }
  }

  void Write(const std::string& what) { record.push_back(label + "." + what); }

  std::string label;
  Record& record;
  std::function<void()> onUpdate;
  std::function<void()> onFixedUpdate;
};

class RecordingSystem : public engine::SceneSystem {
 public:
  explicit RecordingSystem(engine::Scene& scene) : engine::SceneSystem(scene) {}
  void AfterInput() override { record.push_back("sys.AfterInput"); }
  void AfterPhysicsCallbacks(float) override { record.push_back("sys.AfterPhysicsCallbacks"); }
  void AdvancePhysics(float) override { record.push_back("sys.AdvancePhysics"); }
  void DeliverPhysicsEvents() override { record.push_back("sys.DeliverPhysicsEvents"); }
  void FrameClock() override { record.push_back("sys.FrameClock"); }
  void Render() override { record.push_back("sys.Render"); }
  void RenderOverlay() override { record.push_back("sys.RenderOverlay"); }
  void Present() override { record.push_back("sys.Present"); }
  void EndOfFrame() override { record.push_back("sys.EndOfFrame"); }
  Record record;
};

// Physics steps per frame for a fixed step of 0.02 s.
constexpr float kNoStep = 0.01f;    // accumulator 0.01
constexpr float kOneStep = 0.01f;   // accumulator reaches 0.02
constexpr float kTwoSteps = 0.04f;  // two whole steps
const Record kPhysicsStep = {"sys.AfterPhysicsCallbacks", "sys.AdvancePhysics", "sys.DeliverPhysicsEvents"};
const Record kFrameEnd = {"sys.Render", "sys.RenderOverlay", "sys.Present"};

Record Join(std::initializer_list<Record> parts) {
  Record out;
  for (const Record& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(FrameOrder, CallbacksAndHooksFollowTheFixedOrder) {
  engine::Scene scene;
  Record& record = scene.GetSystem<RecordingSystem>().record;
  engine::SceneObject& objectA = scene.CreateObject("A");
  engine::SceneObject& objectB = scene.CreateObject("B");
  Recorder& a = objectA.AddComponent<Recorder>("A", record);
  Recorder& b = objectB.AddComponent<Recorder>("B", record);
  Recorder* c = nullptr;

  // Creation steps run when the scene starts, in creation order.
  scene.Start();
  EXPECT_EQ(record, (Record{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  record.clear();

  // Frame 1, no physics step. A starts a routine in its first per-frame step: it
  // runs at once up to its first wait.
  bool started = false;
  a.onUpdate = [&] {
    if (!started) a.StartRoutine(a.EveryFrame());
    started = true;
  };
  scene.Step(kNoStep);
  EXPECT_EQ(scene.GetTime().frameCount, 1);
  EXPECT_EQ(record, Join({{"sys.AfterInput", "A.Start", "B.Start", "A.Update", "A.routine begins", "B.Update",
                           "sys.FrameClock", "A.LateUpdate", "B.LateUpdate"},
                          kFrameEnd,
                          {"sys.EndOfFrame"}}));
  record.clear();

  // Frame 2, one physics step, in which B creates C: C's creation step runs at once,
  // its before-first-frame step after the physics steps, and it updates this frame.
  b.onFixedUpdate = [&] {
    if (!c) c = &scene.CreateObject("C").AddComponent<Recorder>("C", record);
  };
  scene.Step(kOneStep);
  EXPECT_EQ(record, Join({{"sys.AfterInput", "A.FixedUpdate", "B.FixedUpdate", "C.Awake", "C.OnEnable"},
                          kPhysicsStep,
                          {"C.Start", "A.Update", "B.Update", "C.Update", "A.routine", "sys.FrameClock", "A.LateUpdate",
                           "B.LateUpdate", "C.LateUpdate"},
                          kFrameEnd,
                          {"sys.EndOfFrame"}}));
  record.clear();

  // Frame 3, two physics steps. A destroys B during the per-frame pass: B keeps its
  // callbacks until the frame's end, then is disabled and destroyed.
  a.onUpdate = [&] { scene.Destroy(objectB); };
  scene.Step(kTwoSteps);
  EXPECT_EQ(record, Join({{"sys.AfterInput", "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate"},
                          kPhysicsStep,
                          {"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate"},
                          kPhysicsStep,
                          {"A.Update", "B.Update", "C.Update", "A.routine", "sys.FrameClock", "A.LateUpdate",
                           "B.LateUpdate", "C.LateUpdate"},
                          kFrameEnd,
                          {"B.OnDisable", "B.OnDestroy", "sys.EndOfFrame"}}));
  record.clear();

  // Frame 4, no physics step. C destroys A after A's routine was due: the routine
  // still runs this frame and ends with A.
  a.onUpdate = nullptr;
  c->onUpdate = [&] { scene.Destroy(objectA); };
  scene.Step(kNoStep);
  EXPECT_EQ(
      record,
      Join({{"sys.AfterInput", "A.Update", "C.Update", "A.routine", "sys.FrameClock", "A.LateUpdate", "C.LateUpdate"},
            kFrameEnd,
            {"A.OnDisable", "A.OnDestroy", "sys.EndOfFrame"}}));
  record.clear();

  // Frame 5, one physics step: only C is left, and no routine.
  c->onUpdate = nullptr;
  scene.Step(kOneStep);
  EXPECT_EQ(record, Join({{"sys.AfterInput", "C.FixedUpdate"},
                          kPhysicsStep,
                          {"C.Update", "sys.FrameClock", "C.LateUpdate"},
                          kFrameEnd,
                          {"sys.EndOfFrame"}}));
  EXPECT_EQ(scene.ObjectCount(), 1);
}

// The physics-step observer sees each component just before its physics step, in the
// order they run, and nothing outside the steps; the clock reads as in a step meanwhile.
TEST(FrameOrder, PhysicsStepObserverSeesEachComponentJustBeforeItsStep) {
  engine::Scene scene;
  Record& record = scene.GetSystem<RecordingSystem>().record;
  scene.CreateObject("A").AddComponent<Recorder>("A", record);
  scene.CreateObject("B").AddComponent<Recorder>("B", record);
  scene.SetPhysicsStepObserver([&](const engine::Component& component) {
    const auto& recorder = dynamic_cast<const Recorder&>(component);
    record.push_back("observed " + recorder.label + (scene.GetTime().inFixedStep ? " in step" : ""));
  });
  scene.Start();
  scene.Step(kNoStep);
  record.clear();
  scene.Step(kOneStep);
  EXPECT_EQ(record,
            Join({{"sys.AfterInput", "observed A in step", "A.FixedUpdate", "observed B in step", "B.FixedUpdate"},
                  kPhysicsStep,
                  {"A.Update", "B.Update", "sys.FrameClock", "A.LateUpdate", "B.LateUpdate"},
                  kFrameEnd,
                  {"sys.EndOfFrame"}}));

  record.clear();
  scene.SetPhysicsStepObserver(nullptr);
  scene.Step(kTwoSteps);
  EXPECT_EQ(std::count(record.begin(), record.end(), "A.FixedUpdate"), 2);
  EXPECT_EQ(
      std::count_if(record.begin(), record.end(), [](const std::string& r) { return r.rfind("observed", 0) == 0; }), 0);
}

}  // namespace

namespace {

// A component with no steps of its own (the frame loop stops visiting it).
class Quiet : public engine::Component {};

// A component that starts after later-made ones (its object was inactive) still takes
// its steps in creation order, before them; one without steps of its own changes
// nothing; being disabled and enabled again keeps its place.
TEST(FrameOrder, AComponentStartedLateStepsInCreationOrder) {
  engine::Scene scene;
  Record& record = scene.GetSystem<RecordingSystem>().record;
  engine::SceneObject& objectA = scene.CreateObject("A");
  objectA.SetActive(false);
  Recorder& a = objectA.AddComponent<Recorder>("A", record);
  scene.CreateObject("Q").AddComponent<Quiet>();
  Recorder& b = scene.CreateObject("B").AddComponent<Recorder>("B", record);
  scene.Start();
  scene.Step(kNoStep);
  record.clear();

  // Activated in a physics step: A starts after the physics steps and updates this frame.
  b.onFixedUpdate = [&] { objectA.SetActive(true); };
  scene.Step(kOneStep);
  EXPECT_EQ(record, Join({{"sys.AfterInput", "B.FixedUpdate", "A.Awake", "A.OnEnable"},
                          kPhysicsStep,
                          {"A.Start", "A.Update", "B.Update", "sys.FrameClock", "A.LateUpdate", "B.LateUpdate"},
                          kFrameEnd,
                          {"sys.EndOfFrame"}}));
  b.onFixedUpdate = nullptr;
  record.clear();

  a.SetEnabled(false);
  scene.Step(kNoStep);
  EXPECT_EQ(record, Join({{"A.OnDisable", "sys.AfterInput", "B.Update", "sys.FrameClock", "B.LateUpdate"},
                          kFrameEnd,
                          {"sys.EndOfFrame"}}));
  record.clear();
  a.SetEnabled(true);
  scene.Step(kTwoSteps);
  EXPECT_EQ(record, Join({{"A.OnEnable", "sys.AfterInput", "A.FixedUpdate", "B.FixedUpdate"},
                          kPhysicsStep,
                          {"A.FixedUpdate", "B.FixedUpdate"},
                          kPhysicsStep,
                          {"A.Update", "B.Update", "sys.FrameClock", "A.LateUpdate", "B.LateUpdate"},
                          kFrameEnd,
                          {"sys.EndOfFrame"}}));
}

}  // namespace
