/*
 * Checks how a scene finds its single manager of a type. EagerManager keeps the base's Awake and
 * is registered by it, while LazyManager and NamespacedManager replace Awake, so Instance has to
 * search for them. That difference decides which cases can warn, because the duplicate warning
 * comes from the search. Tests that destroy something step a frame before looking again.
 */
#include "game/foundation/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

// Registers itself in its creation step, as most managers do.
class EagerManager : public Singleton<EagerManager> {
 public:
  // Counts the calls of the hook, so a test can tell one call from none or several.
  int destroySpecificCalls = 0;

 protected:
  void OnDestroySpecific() override { ++destroySpecificCalls; }
};

// Replaces the creation step without the base's: found by the first Instance read.
class LazyManager : public Singleton<LazyManager> {
 protected:
  void Awake() override {}
};

}  // namespace

namespace tools {
// A manager inside a namespace: the warning names the class alone.
class NamespacedManager : public Singleton<NamespacedManager> {
 protected:
  void Awake() override {}
};
}  // namespace tools

namespace {

// The class name is appended directly, and the tests compare the complete text.
const std::string kDuplicateWarning = "There is more than one manager of this type in this scene : ";

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    scene.GetLog().SetEcho(false);
    // Capture must be on before a test does anything, since Warnings() reads back only what was
    // captured.
    scene.GetLog().SetCapture(true);
  }
  std::vector<std::string> Warnings() { return scene.GetLog().Messages(engine::LogLevel::Warning); }

  engine::Scene scene;
};

TEST_F(SingletonTest, Instance_FindsManagerBeforeAndAfterItsCreationStep) {
  EagerManager& manager = scene.CreateObject("Manager").AddComponent<EagerManager>();
  // The manager is found by searching at this point, and the read after Start must still give the
  // same object.
  EXPECT_EQ(EagerManager::Instance(scene), &manager);  // scene not started: no Awake yet
  scene.Start();
  EXPECT_EQ(EagerManager::Instance(scene), &manager);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(SingletonTest, Instance_LazyManagerFoundByFirstRead) {
  scene.Start();
  LazyManager& manager = scene.CreateObject("Manager").AddComponent<LazyManager>();
  EXPECT_EQ(LazyManager::Instance(scene), &manager);
  EXPECT_EQ(LazyManager::Instance(scene), &manager);
}

TEST_F(SingletonTest, Instance_NoManagerReturnsNoneSilently) {
  scene.Start();
  EXPECT_EQ(EagerManager::Instance(scene), nullptr);
  // Looks at messages of every level, not only warnings.
  EXPECT_TRUE(scene.GetLog().Captured().empty());
}

TEST_F(SingletonTest, Instance_InactiveManagerIsNotFound) {
  engine::SceneObject& object = scene.CreateObject("Manager");
  object.SetActive(false);
  // LazyManager is used because it never registers itself, so only the search can find it. The
  // object is switched off before the component is added. The failed read must not be remembered,
  // as the manager has to be found once its object is active.
  object.AddComponent<LazyManager>();
  scene.Start();
  EXPECT_EQ(LazyManager::Instance(scene), nullptr);
  object.SetActive(true);
  EXPECT_NE(LazyManager::Instance(scene), nullptr);
}

TEST_F(SingletonTest, Instance_DestroyedManagerReadsNoneThenReplacementIsFound) {
  scene.Start();
  engine::SceneObject& first = scene.CreateObject("Manager");
  EagerManager& manager = first.AddComponent<EagerManager>();
  ASSERT_EQ(EagerManager::Instance(scene), &manager);

  scene.Destroy(first);
  // The frame lets the requested destruction be carried out. After it the stored manager must read
  // as none, not as a pointer to a freed component.
  scene.StepFrames(1);
  EXPECT_EQ(EagerManager::Instance(scene), nullptr);

  EagerManager& replacement = scene.CreateObject("Manager").AddComponent<EagerManager>();
  EXPECT_EQ(EagerManager::Instance(scene), &replacement);
}

TEST_F(SingletonTest, Instance_DestroyRunsOnDestroySpecificOnce) {
  scene.Start();
  engine::SceneObject& object = scene.CreateObject("Manager");
  EagerManager& manager = object.AddComponent<EagerManager>();
  engine::Ref<EagerManager> ref(manager);
  // Stays -1 if the watcher never runs or finds the manager already gone, so neither can be taken
  // for a count.
  int calls = -1;
  // Read the count from inside the destruction, before the component is freed.
  struct Watcher : engine::Component {
    engine::Ref<EagerManager> watched;
    int* out = nullptr;
    void OnDestroy() override { *out = watched ? watched->destroySpecificCalls : -1; }
  };
  // Added after the manager on the same object. The expected count of 1 needs the manager's hook
  // to have run before the watcher's OnDestroy, with the reference still valid at that moment.
  Watcher& watcher = object.AddComponent<Watcher>();
  watcher.watched = ref;
  watcher.out = &calls;
  scene.Destroy(object);
  scene.StepFrames(1);
  EXPECT_EQ(calls, 1);
  // Once the destruction is complete, the reference must read as empty.
  EXPECT_FALSE(ref);
}

TEST_F(SingletonTest, Instance_DuplicateWarnsOnSearchAndKeepsBoth) {
  scene.Start();
  LazyManager& first = scene.CreateObject("A").AddComponent<LazyManager>();
  LazyManager& second = scene.CreateObject("B").AddComponent<LazyManager>();

  EXPECT_EQ(LazyManager::Instance(scene), &first);
  EXPECT_EQ(LazyManager::Instance(scene), &first);  // stored: no second search, no second warning
  EXPECT_EQ(Warnings(), std::vector<std::string>{kDuplicateWarning + "LazyManager"});
  // A frame passes so that a delayed removal of the duplicate would show up in the count.
  scene.StepFrames(1);
  EXPECT_EQ(scene.Count<LazyManager>(), 2);
  EXPECT_FALSE(second.IsDestroyRequested());
}

TEST_F(SingletonTest, Instance_WarningNamesClassWithoutNamespace) {
  scene.Start();
  scene.CreateObject("A").AddComponent<tools::NamespacedManager>();
  scene.CreateObject("B").AddComponent<tools::NamespacedManager>();
  tools::NamespacedManager::Instance(scene);
  EXPECT_EQ(Warnings(), std::vector<std::string>{kDuplicateWarning + "NamespacedManager"});
}

// Both managers run the base's Awake, but only the first takes the place. When it is gone, the
// next read has to search, and it finds just one manager left, so there is still nothing to warn
// about.
TEST_F(SingletonTest, CreationStep_SecondManagerIsNotRegisteredAndTakesOverAfterFirstIsDestroyed) {
  scene.Start();
  EagerManager& first = scene.CreateObject("A").AddComponent<EagerManager>();
  EagerManager& second = scene.CreateObject("B").AddComponent<EagerManager>();
  EXPECT_EQ(EagerManager::Instance(scene), &first);
  EXPECT_TRUE(Warnings().empty());  // registered at creation: no search

  scene.Destroy(first);
  scene.StepFrames(1);
  EXPECT_EQ(EagerManager::Instance(scene), &second);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(SingletonTest, Quit_SetsFlagAndLookupCreatesNothing) {
  scene.Start();
  engine::SceneObject& object = scene.CreateObject("Manager");
  object.AddComponent<EagerManager>();
  EXPECT_FALSE(EagerManager::IsQuitting(scene));
  scene.Quit();
  EXPECT_TRUE(EagerManager::IsQuitting(scene));
  EXPECT_FALSE(LazyManager::IsQuitting(scene));  // the flag belongs to each manager type

  scene.Destroy(object);
  scene.StepFrames(1);
  // Counted after the manager's object is gone, so an equal count after the read shows that the
  // lookup made no new object.
  const int objects = scene.ObjectCount();
  EXPECT_EQ(EagerManager::Instance(scene), nullptr);
  EXPECT_EQ(scene.ObjectCount(), objects);
  EXPECT_EQ(scene.Count<EagerManager>(true), 0);
}

TEST_F(SingletonTest, SetActive_TogglesManagerObjectAndIgnoresMissingManager) {
  scene.Start();
  EagerManager::SetActive(scene, false);  // no manager: nothing happens
  engine::SceneObject& object = scene.CreateObject("Manager");
  object.AddComponent<EagerManager>();
  // The manager's whole object is switched off, which is why the check reads the object and not
  // the component.
  EagerManager::SetActive(scene, false);
  EXPECT_FALSE(object.IsActiveSelf());
}

// Both scenes are alive at once with the same manager type, so a single stored manager shared by
// all scenes would give the wrong one for at least one of them.
TEST(SingletonScenes, Instance_EachSceneFindsItsOwnManager) {
  engine::Scene a;
  engine::Scene b;
  EagerManager& inA = a.CreateObject("Manager").AddComponent<EagerManager>();
  EagerManager& inB = b.CreateObject("Manager").AddComponent<EagerManager>();
  a.Start();
  b.Start();
  EXPECT_EQ(EagerManager::Instance(a), &inA);
  EXPECT_EQ(EagerManager::Instance(b), &inB);
}

}  // namespace
