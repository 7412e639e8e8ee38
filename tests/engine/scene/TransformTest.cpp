/*
 * Checks a transform hierarchy: re-parenting, directions, conversion between spaces, sibling
 * order, change flags and kept world values. The tests share a fixture whose parent is moved,
 * turned and scaled, while the child starts unlinked, so a test that needs the link makes it and
 * picks whether the world or the local pose survives. Many expected numbers follow from that
 * parent pose and change with it. Two recursive helpers work out world values from local ones as
 * the reference for the kept values.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

using engine::quat;
using engine::Transform;
using engine::vec3;
namespace Math = engine::Math;

// Uses non-fatal expectations, so one call can report up to three wrong components and the test
// goes on. A failure names a line in this helper, not the caller's.
void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The yaw of 90 degrees makes the parent's forward world +x and its right world -z. A local offset
// is scaled by 2, turned, then moved by 10 along x.
class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Math::Euler({0, 90, 0}));
    parent.SetLocalScale(vec3(2.0f));
  }
  // Must stay declared above the two references: members are initialised in declaration order, and
  // both references come from objects this scene creates.
  engine::Scene scene;
  Transform& parent = scene.CreateObject("Parent").GetTransform();
  Transform& child = scene.CreateObject("Child").GetTransform();
};

TEST_F(TransformTest, SetParent_KeepsWorldPoseWhenAsked) {
  child.SetPosition({10, 0, 4});
  child.SetRotation(Math::Euler({0, 45, 0}));
  child.SetParent(&parent, true);
  ExpectNear(child.GetPosition(), vec3(10, 0, 4));
  ExpectNear(child.Forward(), Math::Euler({0, 45, 0}) * Math::Forward);
  ExpectNear(child.GetLocalPosition(), vec3(-2, 0, 0));  // parent faces +x, so world +z is its left
  ExpectNear(child.GetLossyScale(), vec3(1.0f));
  EXPECT_EQ(&child.GetRoot(), &parent);
  EXPECT_TRUE(child.IsChildOf(parent));
}

// The local offset (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and added to (10, 0, 0),
// giving x = 12. Detaching with a null parent and `true` must then keep that world position.
TEST_F(TransformTest, SetParent_KeepsLocalPoseOtherwise) {
  child.SetLocalPosition({0, 0, 1});
  child.SetParent(&parent, false);
  ExpectNear(child.GetLocalPosition(), vec3(0, 0, 1));
  ExpectNear(child.GetPosition(), vec3(12, 0, 0));  // one unit ahead of the parent, scaled by 2
  ExpectNear(child.Forward(), Math::Right);
  child.SetParent(nullptr, true);
  ExpectNear(child.GetPosition(), vec3(12, 0, 0));
  EXPECT_EQ(parent.GetChildCount(), 0);
}

// The second call would make the parent its own ancestor. It must leave both links as they were,
// since a walk up a loop would never reach a root.
TEST_F(TransformTest, SetParent_RefusesACycle) {
  child.SetParent(&parent);
  parent.SetParent(&child);
  EXPECT_EQ(parent.GetParent(), nullptr);
  EXPECT_EQ(child.GetParent(), &parent);
}

TEST_F(TransformTest, DirectionsFollowTheLeftHandedFrame) {
  Transform& t = scene.CreateObject("T").GetTransform();
  ExpectNear(t.Right(), Math::Right);
  ExpectNear(t.Up(), Math::Up);
  ExpectNear(t.Forward(), Math::Forward);
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.Forward(), Math::Right);
  ExpectNear(t.Right(), -Math::Forward);
  ExpectNear(t.Up(), Math::Up);
  // Setting Euler angles replaces the yaw set before. If the two added up, up would end at world
  // right, not at forward.
  t.SetEulerAngles({90, 0, 0});
  ExpectNear(t.Forward(), -Math::Up);
  ExpectNear(t.Up(), Math::Forward);
}

TEST_F(TransformTest, LookAt_TurnsForwardTowardThePoint) {
  child.SetParent(&parent, false);
  child.SetPosition({0, 0, 0});
  // The 3-4-5 triangle gives the unit direction (0.6, 0.8, 0), which must hold in world space
  // although the parent is itself turned.
  child.LookAt({3, 4, 0});
  ExpectNear(child.Forward(), vec3(0.6f, 0.8f, 0));
  EXPECT_NEAR(glm::dot(child.Right(), Math::Up), 0.0f, 1e-4f);  // stays level
  const quat before = child.GetRotation();
  child.LookAt(child.GetPosition());  // no direction: unchanged
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::fabs(glm::dot(before, child.GetRotation())), 1.0f, 1e-6f);
}

TEST_F(TransformTest, PointsAndDirectionsRoundTrip) {
  child.SetParent(&parent, false);
  child.SetLocalPosition({1, 2, 3});
  const vec3 world = child.TransformPoint({0.5f, 0, 0});
  ExpectNear(child.InverseTransformPoint(world), vec3(0.5f, 0, 0));
  // Directions turn without being scaled: the result has length 1 despite the parent's scale of 2.
  ExpectNear(parent.TransformDirection(Math::Forward), Math::Right);
  ExpectNear(parent.InverseTransformDirection(Math::Right), Math::Forward);
  // One world unit is half a unit under the parent's scale of 2, so local z goes from 3 to 3.5.
  child.Translate({0, 0, 1});  // along its own forward (the parent's +x)
  ExpectNear(child.GetLocalPosition(), vec3(1, 2, 3.5f));
}

TEST_F(TransformTest, Rotate_TurnsInLocalSpace) {
  Transform& t = scene.CreateObject("T").GetTransform();
  t.SetEulerAngles({0, 90, 0});
  // Turned about world x instead, forward would stay at +x, so this case tells the two spaces
  // apart.
  t.Rotate({90, 0, 0});  // pitch about its own right (world -z)
  ExpectNear(t.Forward(), -Math::Up);
}

TEST_F(TransformTest, HierarchyOrderAndFind) {
  Transform& a = scene.CreateObject("A", &parent).GetTransform();
  Transform& b = scene.CreateObject("B", &parent).GetTransform();
  Transform& deep = scene.CreateObject("Deep", &a).GetTransform();
  EXPECT_EQ(parent.Find("Deep"), &deep);
  EXPECT_EQ(parent.Find("Missing"), nullptr);
  b.SetSiblingIndex(0);
  EXPECT_EQ(&parent.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ChangesAreFlaggedDownTheHierarchy) {
  child.SetParent(&parent);
  // Re-parenting counts as a change too, so without these clearings the last check could pass even
  // if the move flagged nothing.
  parent.ClearChanged();
  child.ClearChanged();
  parent.SetPosition({0, 1, 0});
  EXPECT_TRUE(child.HasChanged());
}

// A world value worked out afresh from the local poses up the chain, the way the
// kept ones are, so the two must agree bit for bit.
glm::mat4 FreshMatrix(const Transform& t) {
  // Scale applies first, then rotation, then translation. Regrouping the products can change the
  // last bits and break the exact comparison.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.GetLocalPosition()) * glm::mat4_cast(t.GetLocalRotation()) *
                          glm::scale(glm::mat4(1.0f), t.GetLocalScale());
  return t.GetParent() ? FreshMatrix(*t.GetParent()) * local : local;
}
// Normalises after each product with a parent but returns a root's rotation as it is, because an
// extra or missing normalisation can also change the last bits.
quat FreshRotation(const Transform& t) {
  return t.GetParent() ? glm::normalize(FreshRotation(*t.GetParent()) * t.GetLocalRotation()) : t.GetLocalRotation();
}

// The kept world matrix and rotation follow every change of the transform or of an
// ancestor, re-parenting included: after each change of the table the deepest
// transform's world values equal ones worked out afresh.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
  Transform& middle = scene.CreateObject("Middle", &parent).GetTransform();
  Transform& leaf = scene.CreateObject("Leaf", &middle).GetTransform();
  Transform& other = scene.CreateObject("Other").GetTransform();
  other.SetPosition({-3, 2, 1});
  // Each entry works on the state left by the ones before it, so their order matters: change 4
  // puts the leaf's chain below `other`, change 7 makes the leaf a root, and change 8 hangs it
  // directly under `parent`.
  const std::vector<std::function<void()>> changes = {
      [&] {
        leaf.SetLocalPosition({1, 2, 3});
      },
      [&] {
        parent.SetLocalRotation(Math::Euler({10, 20, 30}));
      },
      [&] {
        middle.SetLocalScale({1, 3, 1});
      },
      [&] {
        parent.SetPosition({4, 5, 6});
      },
      [&] { middle.SetParent(&other); },
      [&] {
        other.Rotate({0, 45, 0});
      },
      [&] {
        parent.SetLocalPosition({0, 0, 9});
      },  // no longer above the leaf
      [&] { leaf.SetParent(nullptr); },
      [&] { leaf.SetParent(&parent, false); },
      [&] {
        parent.SetPositionAndRotation({1, 1, 1}, Math::Euler({0, 0, 90}));
      },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    (void)leaf.GetLocalToWorldMatrix();  // kept before the change
    (void)leaf.GetRotation();
    changes[i]();
    EXPECT_EQ(leaf.GetLocalToWorldMatrix(), FreshMatrix(leaf)) << "after change " << i;
    EXPECT_EQ(leaf.GetRotation(), FreshRotation(leaf)) << "after change " << i;
    // Worked out from the parent's matrix and the local position, since going through the leaf's
    // full matrix may round differently and the comparison is exact.
    const vec3 position = leaf.GetParent()
                              ? vec3(FreshMatrix(*leaf.GetParent()) * engine::vec4(leaf.GetLocalPosition(), 1.0f))
                              : leaf.GetLocalPosition();
    EXPECT_EQ(leaf.GetPosition(), position) << "after change " << i;
  }
}

// Clearing a transform forgets its ancestors' earlier changes, not their later ones;
// a clearing above leaves a descendant's flag alone; a new parent counts as a change.
TEST_F(TransformTest, ChangedFlagSeesAncestorChangesAfterTheLastClearing) {
  Transform& grandchild = scene.CreateObject("Grandchild", &child).GetTransform();
  child.SetParent(&parent);
  parent.SetLocalPosition({1, 0, 0});
  grandchild.ClearChanged();
  EXPECT_FALSE(grandchild.HasChanged());
  parent.ClearChanged();
  parent.SetLocalPosition({2, 0, 0});
  // Forgets the second move for the parent itself. The grandchild was last cleared before that
  // move, so its flag must still stand.
  parent.ClearChanged();
  EXPECT_FALSE(parent.HasChanged());
  EXPECT_TRUE(grandchild.HasChanged());
  grandchild.ClearChanged();
  child.ClearChanged();
  Transform& other = scene.CreateObject("Other").GetTransform();
  grandchild.SetParent(&other);
  EXPECT_TRUE(grandchild.HasChanged());
  EXPECT_FALSE(child.HasChanged());
}

}  // namespace
