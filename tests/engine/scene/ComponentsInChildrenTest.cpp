/*
 * Checks which components a search over an object and its descendants returns, and in what order.
 * The fixture builds one small tree whose components carry labels, and the tests compare the
 * labels found with the order that tree implies. A search for the base type also returns derived
 * components, inactive objects are left out unless the caller asks for them, and a component
 * awaiting destruction is left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Tagged : Component {
  explicit Tagged(std::string label) : label(std::move(label)) {}
  std::string label;
};
struct OtherTagged : Tagged {
  using Tagged::Tagged;
};

std::vector<std::string> Labels(const std::vector<Tagged*>& found) {
  std::vector<std::string> out;
  for (const Tagged* t : found) out.push_back(t->label);
  return out;
}

// Root (a, b) > [Left (c) > [Deep (d)], Off (e, inactive), Right (f)]
class ComponentsInChildrenTest : public ::testing::Test {
 protected:
  ComponentsInChildrenTest() {
    root.AddComponent<Tagged>("a");
    root.AddComponent<OtherTagged>("b");
    SceneObject& left = scene.CreateObject("Left", &root.GetTransform());
    left.AddComponent<Tagged>("c");
    scene.CreateObject("Deep", &left.GetTransform()).AddComponent<OtherTagged>("d");
    off.AddComponent<Tagged>("e");
    scene.CreateObject("Right", &root.GetTransform()).AddComponent<Tagged>("f");
    // Created after Right but placed before it: sibling order counts, not creation order.
    off.GetTransform().SetSiblingIndex(1);
    off.SetActive(false);
    scene.Start();
  }
  // Must stay the first member: the initializers of root and off call into it, and both run before
  // the constructor body.
  Scene scene;
  SceneObject& root = scene.CreateObject("Root");
  SceneObject& off = scene.CreateObject("Off", &root.GetTransform());
};

TEST_F(ComponentsInChildrenTest, FindsInHierarchyOrderSkippingInactiveObjects) {
  EXPECT_EQ(Labels(root.GetComponentsInChildren<Tagged>()), (std::vector<std::string>{"a", "b", "c", "d", "f"}));
  EXPECT_EQ(Labels(root.GetComponentsInChildren<Tagged>(true)),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  const std::vector<OtherTagged*> derived = root.GetComponentsInChildren<OtherTagged>();
  ASSERT_EQ(derived.size(), 2u);
  EXPECT_EQ(derived[1]->label, "d");
  // The object the search starts from is held to the same rule, so its own "e" is left out.
  EXPECT_TRUE(off.GetComponentsInChildren<Tagged>().empty());
}

TEST_F(ComponentsInChildrenTest, LeavesOutComponentsBeingDestroyed) {
  // This picks "a", the first match on root. No frame runs afterwards, so the request alone hides
  // it.
  scene.Destroy(*root.GetComponent<Tagged>());
  EXPECT_EQ(Labels(root.GetComponentsInChildren<Tagged>()), (std::vector<std::string>{"b", "c", "d", "f"}));
}

}  // namespace
}  // namespace engine
