/*
 * Checks when a scene runs the activation, destruction and quit callbacks of its components, and
 * how its clock turns frame time into physics steps. Most tests attach components that append
 * their label and callback name to one shared record, change some state, then take the record and
 * compare it, so a missing, extra or misplaced callback fails. Creation steps wait for the scene's
 * start or the end of a construction scope, and destruction waits for the frame's end or an
 * explicit flush. The clock tests at the end use scenes of their own and read counters and times
 * instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

using Record = std::vector<std::string>;

// Writes its activation callbacks into a record shared by the test.
class Lifecycle : public engine::Component {
 public:
  Lifecycle(std::string label, Record& record) : label(std::move(label)), record(record) {}
  void Awake() override {
    Write("Awake");
    // Runs after the entry is written, so callbacks set off by the hook would be recorded after
    // this one.
    if (onAwake) onAwake();
  }
  void OnEnable() override { Write("OnEnable"); }
  void OnDisable() override { Write("OnDisable"); }
  void Start() override { Write("Start"); }
  void OnDestroy() override {
    Write("OnDestroy");
    if (onDestroy) onDestroy();
  }
  void Write(const std::string& what) { record.push_back(label + "." + what); }

  std::string label;
  Record& record;
  std::function<void()> onAwake;
  std::function<void()> onDestroy;
};

class SceneLifecycleTest : public ::testing::Test {
 protected:
  SceneLifecycleTest() { scene.GetLog().SetEcho(false); }
  // Returns the record and leaves it empty, so each comparison covers only the callbacks since the
  // previous call.
  Record Take() { return std::exchange(record, {}); }

  // Declared before the scene so that it is destroyed after it: the scene's end still runs
  // OnDisable and OnDestroy, which write here through the components' references.
  Record record;
  engine::Scene scene;
};

TEST_F(SceneLifecycleTest, Activation_AwakeOnceEnableDisableFollowState) {
  scene.Start();
  engine::SceneObject& object = scene.CreateObject("O");
  Lifecycle& c = object.AddComponent<Lifecycle>("c", record);
  EXPECT_EQ(Take(), (Record{"c.Awake", "c.OnEnable"}));

  c.SetEnabled(false);
  // Repeating the call changes no state, so the record holds a single OnDisable.
  c.SetEnabled(false);
  EXPECT_EQ(Take(), (Record{"c.OnDisable"}));
  // The component is already disabled, so deactivating its object adds no second OnDisable.
  object.SetActive(false);
  c.SetEnabled(true);  // enabled again, but the object is inactive
  EXPECT_EQ(Take(), Record{});
  object.SetActive(true);
  EXPECT_EQ(Take(), (Record{"c.OnEnable"}));
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(Take(), (Record{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneLifecycleTest, Activation_ComponentOnInactiveObjectAwakesWhenActivated) {
  scene.Start();
  engine::SceneObject& parent = scene.CreateObject("P");
  engine::SceneObject& child = scene.CreateObject("C", &parent.GetTransform());
  parent.SetActive(false);
  Lifecycle& c = child.AddComponent<Lifecycle>("c", record);
  // A whole frame passes without any callback, because the inactive parent holds back even Awake.
  scene.StepFrames(1);
  EXPECT_EQ(Take(), Record{});
  EXPECT_TRUE(child.IsActiveSelf());
  EXPECT_FALSE(child.IsActiveInHierarchy());
  EXPECT_FALSE(c.IsActiveAndEnabled());

  parent.SetActive(true);
  EXPECT_EQ(Take(), (Record{"c.Awake", "c.OnEnable"}));
  // Activation ran only Awake and OnEnable; Start comes with the next frame.
  scene.StepFrames(1);
  EXPECT_EQ(Take(), (Record{"c.Start"}));
}

TEST_F(SceneLifecycleTest, Activation_ReparentingUnderInactiveParentDisables) {
  scene.Start();
  engine::SceneObject& inactive = scene.CreateObject("Inactive");
  inactive.SetActive(false);
  engine::SceneObject& object = scene.CreateObject("O");
  object.AddComponent<Lifecycle>("c", record);
  Take();
  // The object's own active flag is untouched. Only its state in the hierarchy changes, and that
  // is enough to disable the component and, once it is moved back to the top level, to enable it
  // again without a second Awake.
  object.GetTransform().SetParent(&inactive.GetTransform());
  EXPECT_EQ(Take(), (Record{"c.OnDisable"}));
  object.GetTransform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Record{"c.OnEnable"}));
}

TEST_F(SceneLifecycleTest, Construction_CreationStepsRunAfterWiringInCreationOrder) {
  engine::SceneObject& a = scene.CreateObject("A");
  engine::SceneObject& b = scene.CreateObject("B");
  Lifecycle& first = a.AddComponent<Lifecycle>("first", record);
  Lifecycle& second = b.AddComponent<Lifecycle>("second", record);
  // Wiring set after both exist is visible to the first creation step.
  engine::Ref<Lifecycle> seen;
  engine::Ref<Lifecycle> wired;
  // The hook reads wired when it runs, not when it is set. Since the scene has not started, Awake
  // is still pending when the next line assigns wired; had it run inside AddComponent, seen would
  // have missed second.
  first.onAwake = [&] { seen = wired; };
  wired = second;
  EXPECT_EQ(Take(), Record{});
  scene.Start();
  EXPECT_EQ(Take(), (Record{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
  EXPECT_EQ(seen, wired);
}

TEST_F(SceneLifecycleTest, Instantiate_RunsCreationStepsAfterTheTemplateIsBuilt) {
  scene.Start();
  // The root's creation step looks for the leaf, which the template adds after the root.
  std::string leafSeenByRoot;
  engine::ObjectTemplate enemy{
      "Enemy", [&](engine::SceneObject& root) {
        Lifecycle& part = root.AddComponent<Lifecycle>("root", record);
        part.onAwake = [&root, &leafSeenByRoot] {
          engine::Transform* leaf = root.GetTransform().Find("Leaf");
          if (leaf) leafSeenByRoot = leaf->GetSceneObject().GetComponent<Lifecycle>()->label;
        };
        root.GetScene().CreateObject("Leaf", &root.GetTransform()).AddComponent<Lifecycle>("leaf", record);
        // The scene is already running, yet neither Awake has happened: Instantiate holds them
        // until this builder returns. Otherwise the root's hook would look for "Leaf" before it
        // existed.
        EXPECT_TRUE(record.empty());
      }};
  engine::SceneObject& root = scene.Instantiate(enemy);
  EXPECT_EQ(root.GetName(), "Enemy");
  EXPECT_EQ(Take(), (Record{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
  EXPECT_EQ(leafSeenByRoot, "leaf");
}

TEST_F(SceneLifecycleTest, Construction_ActivatingAnObjectInsideAScopeStillRunsItsCreationStep) {
  scene.Start();
  engine::SceneObject& object = scene.CreateObject("O");
  object.SetActive(false);
  object.AddComponent<Lifecycle>("c", record);
  {
    // While the scope is open, activation is only noted; the held callbacks run when it closes at
    // the end of this block.
    engine::Scene::ConstructionScope scope(scene);
    object.SetActive(true);
    EXPECT_EQ(Take(), Record{});
  }
  EXPECT_EQ(Take(), (Record{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneLifecycleTest, Destroy_IsDeferredToFrameEndThenRefsReadEmpty) {
  scene.Start();
  engine::SceneObject& parent = scene.CreateObject("P");
  engine::SceneObject& child = scene.CreateObject("C", &parent.GetTransform());
  engine::Ref<Lifecycle> parentPart = parent.AddComponent<Lifecycle>("p", record);
  engine::Ref<Lifecycle> childPart = child.AddComponent<Lifecycle>("c", record);
  engine::Ref<engine::SceneObject> childRef = child;
  scene.StepFrames(1);
  Take();

  scene.Destroy(parent);
  // The repeated request must not produce a second set of callbacks.
  scene.Destroy(parent);
  EXPECT_TRUE(parentPart);
  EXPECT_TRUE(parent.IsDestroyRequested());
  scene.StepFrames(1);
  // Destroying the parent takes the child with it, parent first, and each component is disabled
  // just before it is destroyed.
  EXPECT_EQ(Take(), (Record{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(parentPart);
  EXPECT_TRUE(childPart == nullptr);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(scene.ObjectCount(), 0);
  EXPECT_EQ(scene.FindFirst<Lifecycle>(true), nullptr);
}

TEST_F(SceneLifecycleTest, Destroy_ComponentLeavesItsObject) {
  scene.Start();
  engine::SceneObject& object = scene.CreateObject("O");
  Lifecycle& gone = object.AddComponent<Lifecycle>("gone", record);
  Lifecycle& kept = object.AddComponent<Lifecycle>("kept", record);
  engine::Ref<Lifecycle> goneRef = gone;
  scene.Destroy(gone);
  EXPECT_EQ(object.GetComponent<Lifecycle>(), &kept);  // a doomed component is no longer found
  // Carries out pending destructions without running a frame.
  scene.FlushDestroyed();
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(object.GetComponents<Lifecycle>(), std::vector<Lifecycle*>{&kept});
}

TEST_F(SceneLifecycleTest, Destroy_NeverAwokenComponentGetsNoDestructionStep) {
  scene.Start();
  engine::SceneObject& object = scene.CreateObject("O");
  // Deactivated before the component is added, so Awake does not run, and OnDestroy is owed only
  // to components that awoke.
  object.SetActive(false);
  object.AddComponent<Lifecycle>("c", record);
  scene.Destroy(object);
  scene.StepFrames(1);
  EXPECT_EQ(Take(), Record{});
}

TEST_F(SceneLifecycleTest, Destroy_RequestedFromDestructionStepsIsCarriedOutSafely) {
  scene.Start();
  // First's destruction step asks for the destruction of parts that the same
  // flush frees: a later sibling component, and an object destroyed after it.
  engine::SceneObject& first = scene.CreateObject("First");
  engine::SceneObject& second = scene.CreateObject("Second");
  engine::SceneObject& third = scene.CreateObject("Third");
  Lifecycle& a = first.AddComponent<Lifecycle>("a", record);
  Lifecycle& sibling = first.AddComponent<Lifecycle>("sibling", record);
  Lifecycle& onSecond = second.AddComponent<Lifecycle>("second", record);
  engine::Ref<Lifecycle> onThird = third.AddComponent<Lifecycle>("third", record);
  // Runs in the middle of the flush. The sibling and the second object are already due, so asking
  // again must not repeat their callbacks. The third is a new request, which the same flush still
  // carries out, after the second.
  a.onDestroy = [&] {
    scene.Destroy(sibling);
    scene.Destroy(onSecond);
    scene.Destroy(third);
  };
  Take();
  scene.Destroy(first);
  scene.Destroy(second);
  scene.FlushDestroyed();
  EXPECT_EQ(Take(), (Record{"a.OnDisable", "a.OnDestroy", "sibling.OnDisable", "sibling.OnDestroy", "second.OnDisable",
                            "second.OnDestroy", "third.OnDisable", "third.OnDestroy"}));
  EXPECT_FALSE(onThird);
  EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(SceneLifecycleTest, SceneEnd_RunsDestructionStepsOfAwokenComponents) {
  {
    engine::Scene local;
    local.CreateObject("A").AddComponent<Lifecycle>("a", record);
    engine::SceneObject& inactive = local.CreateObject("B");
    inactive.SetActive(false);
    inactive.AddComponent<Lifecycle>("b", record);
    // Awakes "a" only, as B is inactive. No frame follows, so there is no Start entry before the
    // block's end destroys the scene.
    local.Start();
  }
  EXPECT_EQ(Take(), (Record{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneLifecycleTest, Quit_TellsAwokenComponentsOnce) {
  struct Quitter : engine::Component {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
  };
  Quitter& q = scene.CreateObject("Q").AddComponent<Quitter>();
  scene.Start();
  scene.Quit();
  scene.Quit();
  EXPECT_EQ(q.quits, 1);
  EXPECT_TRUE(scene.IsQuitting());
}

TEST(SceneTime, FrameTimeIsClampedScaledAndPausesPhysics) {
  struct Counter : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  engine::Scene scene;
  Counter& counter = scene.CreateObject("C").AddComponent<Counter>();
  scene.Step(0.5f);  // clamped to 0.1 s: five steps
  EXPECT_EQ(scene.GetTime().frameCount, 1);
  EXPECT_FLOAT_EQ(scene.GetTime().deltaTime, 0.1f);
  EXPECT_FLOAT_EQ(scene.GetTime().unscaledDeltaTime, 0.1f);
  EXPECT_EQ(counter.steps, 5);

  scene.GetTimeSettings().timeScale = 0.5f;
  // Half scale turns 0.08 s into 0.04 s of game time, which is two steps of 0.02 s: 5 + 2 = 7.
  // Game time becomes 0.1 + 0.04 = 0.14, while unscaled time becomes 0.1 + 0.08 = 0.18.
  scene.Step(0.08f);
  EXPECT_FLOAT_EQ(scene.GetTime().deltaTime, 0.04f);
  EXPECT_NEAR(scene.GetTime().time, 0.14, 1e-6);
  EXPECT_NEAR(scene.GetTime().unscaledTime, 0.18, 1e-6);
  EXPECT_EQ(counter.steps, 7);

  scene.GetTimeSettings().timeScale = 0.0f;
  // At zero scale game time and physics stand still, but frames still count: 2 + 10 = 12.
  scene.StepFrames(10);
  EXPECT_EQ(counter.steps, 7);
  EXPECT_NEAR(scene.GetTime().time, 0.14, 1e-6);
  EXPECT_EQ(scene.GetTime().frameCount, 12);
}

TEST(SceneTime, FixedStepSeesPhysicsClock) {
  struct Probe : engine::Component {
    std::vector<double> now;
    std::vector<float> delta;
    void FixedUpdate() override {
      now.push_back(GetScene().GetTime().Now());
      delta.push_back(GetScene().GetTime().Delta());
    }
  };
  engine::Scene scene;
  Probe& probe = scene.CreateObject("P").AddComponent<Probe>();
  // 0.05 s holds two whole steps of 0.02 s, with 0.01 s left over, so the probe runs at 0.02 and
  // 0.04.
  scene.Step(0.05f);
  ASSERT_EQ(probe.now.size(), 2u);
  EXPECT_NEAR(probe.now[0], 0.02, 1e-6);
  EXPECT_NEAR(probe.now[1], 0.04, 1e-6);
  EXPECT_FLOAT_EQ(probe.delta[1], 0.02f);
  // Outside a physics step the same call gives the frame's time, not the fixed step.
  EXPECT_FLOAT_EQ(scene.GetTime().Delta(), 0.05f);
}

}  // namespace
