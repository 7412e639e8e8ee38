/*
 * Checks the tag search, child listing, coordinate setters, distances and activation of
 * TransformExtension, and AddComponentIfNeeded, on one small tree of objects. The fixture builds
 * the tree while its members initialise, then tags it, switches a1 off and starts the scene. Tests
 * run on a fresh tree, so a move or switch in one does not reach another.
 */
#include "game/foundation/TransformExtension.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/foundation/AddComponentIfNeeded.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::vec3;

// root(Bot) -> a(Bot) -> a1(Bot, inactive) -> a1x(Bot)
//           -> b(Player)
//           -> c(Bot)
class TransformExtensionTest : public ::testing::Test {
 protected:
  TransformExtensionTest() {
    root.SetTag("Bot");
    a.SetTag("Bot");
    a1.SetTag("Bot");
    a1x.SetTag("Bot");
    b.SetTag("Player");
    c.SetTag("Bot");
    a1.SetActive(false);
    scene.Start();
  }

  // The scene must stay the first member, and parents must stay above children: members initialise
  // in declaration order, and each reference below is made from those before it.
  engine::Scene scene;
  SceneObject& root = scene.CreateObject("root");
  SceneObject& a = scene.CreateObject("a", &root.GetTransform());
  SceneObject& a1 = scene.CreateObject("a1", &a.GetTransform());
  SceneObject& a1x = scene.CreateObject("a1x", &a1.GetTransform());
  SceneObject& b = scene.CreateObject("b", &root.GetTransform());
  SceneObject& c = scene.CreateObject("c", &root.GetTransform());
};

TEST_F(TransformExtensionTest, GetChildrenByTag_IncludesSelfInHierarchyOrder) {
  // Without inactive objects the search drops a1 and also a1x, which is on itself but sits under
  // the inactive a1.
  EXPECT_EQ(TransformExtension::GetChildrenByTag(root, "Bot", false), (std::vector<SceneObject*>{&root, &a, &c}));
  EXPECT_EQ(TransformExtension::GetChildrenByTag(root, "Bot", true),
            (std::vector<SceneObject*>{&root, &a, &a1, &a1x, &c}));
  EXPECT_EQ(TransformExtension::GetChildrenByTag(root.GetTransform(), "Player", false),
            (std::vector<Transform*>{&b.GetTransform()}));
  // The start object gets no exception: a1 is inactive, so even its own matching tag yields
  // nothing.
  EXPECT_TRUE(TransformExtension::GetChildrenByTag(a1, "Bot", false).empty());
}

TEST_F(TransformExtensionTest, GetChildren_DirectChildrenInSiblingOrder) {
  EXPECT_EQ(TransformExtension::GetChildren(root.GetTransform()),
            (std::vector<Transform*>{&a.GetTransform(), &b.GetTransform(), &c.GetTransform()}));
  EXPECT_TRUE(TransformExtension::GetChildren(c.GetTransform()).empty());
}

TEST_F(TransformExtensionTest, SetYAndSetLocalY_KeepTheOtherCoordinates) {
  root.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  a.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  TransformExtension::SetLocalY(a.GetTransform(), 5.0f);
  EXPECT_EQ(a.GetTransform().GetLocalPosition(), vec3(1.0f, 5.0f, 3.0f));
  // With the parent at height 10, world height 1 means local height 1 - 10 = -9.
  TransformExtension::SetY(a.GetTransform(), 1.0f);
  EXPECT_EQ(a.GetTransform().GetPosition(), vec3(1.0f, 1.0f, 3.0f));
  EXPECT_EQ(a.GetTransform().GetLocalPosition(), vec3(1.0f, -9.0f, 3.0f));
}

TEST_F(TransformExtensionTest, Distance_UsesWorldPositions) {
  root.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
  b.GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(TransformExtension::Distance(root, b), 3.0f);
  // Both inherit the root's height of 4, so b stands at (3, 4, 0) and c at (0, 4, 0).
  EXPECT_FLOAT_EQ(TransformExtension::Distance(b.GetTransform(), c.GetTransform()), 3.0f);
  EXPECT_FLOAT_EQ(TransformExtension::Distance(b.GetTransform(), vec3(3.0f, 0.0f, 0.0f)), 4.0f);
}

TEST_F(TransformExtensionTest, SetActive_SwitchesTheObject) {
  TransformExtension::SetActive(a.GetTransform(), false);
  EXPECT_FALSE(a.IsActiveSelf());
  TransformExtension::SetActive(a.GetTransform(), true);
  EXPECT_TRUE(a.IsActiveInHierarchy());
}

struct Marker : engine::Component {};

TEST_F(TransformExtensionTest, AddComponentIfNeeded_AddsOnceThenReturnsTheSame) {
  Marker& added = AddComponentIfNeeded<Marker>(b);
  // Comparing addresses shows that the second call hands back the existing component, not an equal
  // new one.
  EXPECT_EQ(&AddComponentIfNeeded<Marker>(b), &added);
  EXPECT_EQ(b.GetComponents<Marker>().size(), 1u);
}

}  // namespace
