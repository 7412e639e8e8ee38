/*
 * Checks the geometry helpers against values that can be worked out by hand: oriented boxes, a
 * line against a circle, blending four corners, a damped oscillation and vector edits. Most of
 * them are static functions called with plain values. The box and ray components are also run in a
 * scene, because they take data from their object when created and must be configured before the
 * scene starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "game/templates/DampingOscillation.h"
#include "game/templates/OrientedBoundingBoxBehavior.h"
#include "game/templates/OrientedBoundingBoxExtension.h"
#include "game/templates/QuadraticLerp.h"
#include "game/templates/RaySphereIntersection.h"
#include "game/templates/VectorExtensions.h"

using engine::vec2;
using engine::vec3;

namespace {

void ExpectNear(vec3 actual, vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The size is the full edge length, so this box reaches from -1 to 1 on each of its axes.
OrientedBoundingBox UnitBox(engine::quat orientation = engine::Math::Identity) {
  return OrientedBoundingBox{orientation, vec3(0.0f), vec3(2.0f)};
}

}  // namespace

TEST(OrientedBoundingBox, ContainsCountsFacesAsInside) {
  const struct {
    vec3 point;
    bool inside;
  } cases[] = {
      {{1, 0, 0}, true},         {{1.0001f, 0, 0}, false}, {{-1, -1, -1}, true},
      {{0, 0, -1.0001f}, false}, {{0, 1.5f, 0}, false},    {{0.2f, 0.3f, 0.4f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    EXPECT_EQ(OrientedBoundingBoxExtension::Contains(UnitBox(), c.point), c.inside);
  }
}

TEST(OrientedBoundingBox, TurnedBoxUsesItsOwnAxes) {
  // The point 1.2 along the world's x axis projects to 1.2 x cos 45 = 0.85 on both turned axes.
  // The unturned box ends at 1 and doesn't contain it.
  const OrientedBoundingBox turned = UnitBox(engine::Math::Euler({0, 45, 0}));
  // Projections on the turned x and z axes are about 0.85, within the half size 1.
  EXPECT_TRUE(OrientedBoundingBoxExtension::Contains(turned, {1.2f, 0, 0}));
  EXPECT_FALSE(OrientedBoundingBoxExtension::Contains(UnitBox(), {1.2f, 0, 0}));
  // Along the turned x axis the box reaches exactly 1.
  const vec3 axisX = engine::Math::Euler({0, 45, 0}) * vec3(1, 0, 0);
  EXPECT_FALSE(OrientedBoundingBoxExtension::Contains(turned, axisX * 1.01f));
  ExpectNear(OrientedBoundingBoxExtension::ClosestPoint(turned, axisX * 5.0f), axisX);
}

TEST(OrientedBoundingBox, ClosestPointClampsOutsidePointsOntoTheBox) {
  // Each coordinate is clamped on its own: 5 becomes 1, while 0.5 and 0 already lie within the
  // box. A point inside comes back unchanged.
  ExpectNear(OrientedBoundingBoxExtension::ClosestPoint(UnitBox(), {5, 0.5f, 0}), {1, 0.5f, 0});
  ExpectNear(OrientedBoundingBoxExtension::ClosestPoint(UnitBox(), {-3, 4, -9}), {-1, 1, -1});
  ExpectNear(OrientedBoundingBoxExtension::ClosestPoint(UnitBox(), {0.25f, -0.5f, 0.75f}), {0.25f, -0.5f, 0.75f});
  OrientedBoundingBox moved{engine::Math::Identity, {10, 0, 0}, {2, 4, 6}};
  // The box spans x from 9 to 11, and the origin is already within its y and z ranges, so only x
  // is clamped.
  ExpectNear(OrientedBoundingBoxExtension::ClosestPoint(moved, {0, 0, 0}), {9, 0, 0});
}

TEST(OrientedBoundingBoxBehavior, TakesEachPartFromTheObjectOrTheFixedValues) {
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("Box");
  object.GetTransform().SetPosition({1, 2, 3});
  object.GetTransform().SetRotation(engine::Math::Euler({0, 90, 0}));
  object.GetTransform().SetLocalScale({4, 5, 6});

  auto& fromObject = object.AddComponent<OrientedBoundingBoxBehavior>();
  fromObject.SetOrientationFromGO(true);
  fromObject.SetCenterFromGO(true);
  fromObject.SetSizeFromGO(true);
  // A second component on the same object. Its fixed values differ from the object's transform, so
  // a mix-up of the two sources would show.
  auto& fixed = object.AddComponent<OrientedBoundingBoxBehavior>();
  fixed.SetEulerOrientation({0, 0, 30});
  fixed.SetCenter({7, 8, 9});
  fixed.SetSize({1, 1, 1});
  scene.Start();

  const OrientedBoundingBox a = fromObject.GetOBB();
  ExpectNear(a.center, {1, 2, 3});
  ExpectNear(a.size, {4, 5, 6});
  EXPECT_NEAR(engine::Math::Angle(a.orientation, engine::Math::Euler({0, 90, 0})), 0.0f, 0.01f);
  const OrientedBoundingBox b = fixed.GetOBB();
  ExpectNear(b.center, {7, 8, 9});
  ExpectNear(b.size, {1, 1, 1});
  EXPECT_NEAR(engine::Math::Angle(b.orientation, engine::Math::Euler({0, 0, 30})), 0.0f, 0.01f);

  // Computed once: moving the object later does not change the box.
  object.GetTransform().SetPosition({50, 0, 0});
  // Still the centre taken at creation, not the object's new x of 50.
  ExpectNear(fromObject.GetOBB().center, {1, 2, 3});
}

TEST(RaySphereIntersection, RayThroughCircleGivesBothParameters) {
  float t1 = 0;
  float t2 = 0;
  EXPECT_TRUE(RaySphereIntersection::DetectIntersection({-5, 0, 0}, {1, 0, 0}, {0, 0}, 1, t1, t2));
  // From x = -5 the circle is entered at x = -1 (parameter 4) and left at x = 1 (parameter 6). The
  // first output is the larger one, the exit.
  EXPECT_FLOAT_EQ(t1, 6);
  EXPECT_FLOAT_EQ(t2, 4);
  // Only x and y count; the direction's length scales the parameters.
  EXPECT_TRUE(RaySphereIntersection::DetectIntersection({3, 7, 100}, {0, -2, 5}, {3, 2}, 1, t1, t2));
  // From y = 7 at -2 per unit, the circle around y = 2 is met at y = 3 after 2 and left at y = 1
  // after 3. The z values 100 and 5 play no part.
  EXPECT_FLOAT_EQ(t1, 3);
  EXPECT_FLOAT_EQ(t2, 2);
}

TEST(RaySphereIntersection, MissOrFlatDirectionGivesNaN) {
  float t1 = 0;
  float t2 = 0;
  // The line passes at y = 3, well outside the radius of 1.
  EXPECT_FALSE(RaySphereIntersection::DetectIntersection({-5, 3, 0}, {1, 0, 0}, {0, 0}, 1, t1, t2));
  EXPECT_TRUE(std::isnan(t1) && std::isnan(t2));
  // Cleared first, so that NaN left from the miss above can't satisfy the next check.
  t1 = t2 = 0;
  // A direction along z has no length in the xy plane, so there is no line to intersect even
  // though the origin is inside the circle.
  EXPECT_FALSE(RaySphereIntersection::DetectIntersection({0, 0, 0}, {0, 0, 1}, {0, 0}, 1, t1, t2));
  EXPECT_TRUE(std::isnan(t1) && std::isnan(t2));
}

TEST(RaySphereIntersection, AuthoredPointsMoveWithTheObjectAtCreation) {
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("Ray");
  object.GetTransform().SetPosition({1, 2, 3});
  auto& demo = object.AddComponent<RaySphereIntersection>();
  demo._center = {0, 1, 0};
  demo._rayOrigin = {-1, 0, 0};
  scene.Start();
  // The object's position (1, 2, 3) is added to both authored points when the scene starts.
  ExpectNear(demo._center, {1, 3, 3});
  ExpectNear(demo._rayOrigin, {0, 2, 3});
}

TEST(QuadraticLerp, CornersMiddleAndClamping) {
  // The corners run a, b, c, d around the patch: u goes from a to b and v from a to d. Parameters
  // outside 0 to 1 are clamped, so (-1, 3) acts as (0, 1) and gives d. The middle is the average
  // of all four, (2, 0.5, 1).
  const vec3 a(0, 0, 0), b(4, 0, 0), c(4, 0, 2), d(0, 2, 2);
  const struct {
    float u, v;
    vec3 expected;
  } cases[] = {
      {0, 0, a}, {1, 0, b}, {1, 1, c}, {0, 1, d}, {0.5f, 0.5f, (a + b + c + d) * 0.25f}, {2, 0, b}, {-1, 3, d},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.u << "," << k.v);
    ExpectNear(QuadraticLerp::Lerp(a, b, c, d, k.u, k.v), k.expected);
  }
}

TEST(DampingOscillation, DecaysWithTheGivenBase) {
  EXPECT_FLOAT_EQ(DampingOscillation::Calculate(0, 3.5f, 9, 0), 1);
  EXPECT_FLOAT_EQ(DampingOscillation::Calculate(0, 0, 0, 0), 1);
  // The expected value uses the base 2.71828, not the exact constant e.
  EXPECT_FLOAT_EQ(DampingOscillation::Calculate(1, 1, 0, 0), 1.0f / 2.71828f);
  // Time 2 at decay 0.5 gives the exponent 1, and 2 times pi is a full turn, so the oscillation is
  // back at its peak and only the decay remains.
  EXPECT_NEAR(DampingOscillation::Calculate(2, 0.5f, 3.14159265f, 0), 1.0f / 2.71828f, 1e-5f);
}

TEST(VectorExtensions, EditsReturnNewVectors) {
  // Three different components, so that an edit of the wrong axis shows up. Every call starts from
  // this same constant vector.
  const vec3 v(1, 2, 3);
  ExpectNear(VectorExtensions::xz(v), {1, 0, 3});
  // The two-component form moves z into the second place, while `xz` above keeps three components
  // and sets y to zero.
  EXPECT_EQ(VectorExtensions::xzVector2(v), vec2(1, 3));
  ExpectNear(VectorExtensions::ComponentMult(v, {2, 3, 4}), {2, 6, 12});
  ExpectNear(VectorExtensions::GetChangedX(v, 9), {9, 2, 3});
  ExpectNear(VectorExtensions::GetChangedY(v, 9), {1, 9, 3});
  ExpectNear(VectorExtensions::GetChangedZ(v, 9), {1, 2, 9});
  ExpectNear(VectorExtensions::GetChangedXY(v, 8, 9), {8, 9, 3});
  ExpectNear(VectorExtensions::GetChangedYZ(v, 8, 9), {1, 8, 9});
  ExpectNear(VectorExtensions::GetChangedXZ(v, 8, 9), {8, 2, 9});
  ExpectNear(VectorExtensions::GetAddedX(v, 1), {2, 2, 3});
  ExpectNear(VectorExtensions::GetAddedY(v, 1), {1, 3, 3});
  ExpectNear(VectorExtensions::GetAddedZ(v, 1), {1, 2, 4});
  ExpectNear(VectorExtensions::GetAddedXY(v, 1, 2), {2, 4, 3});
  // The amounts follow the order of the axes in the name: 1 goes to y (2 + 1) and 2 to z (3 + 2).
  ExpectNear(VectorExtensions::GetAddedYZ(v, 1, 2), {1, 3, 5});
  ExpectNear(VectorExtensions::GetAddedXZ(v, 1, 2), {2, 2, 5});
  EXPECT_EQ(VectorExtensions::GetChangedX(vec2(1, 2), 5), vec2(5, 2));
  EXPECT_EQ(VectorExtensions::GetChangedY(vec2(1, 2), 5), vec2(1, 5));
  EXPECT_EQ(VectorExtensions::GetAddedX(vec2(1, 2), 5), vec2(6, 2));
  EXPECT_EQ(VectorExtensions::GetAddedY(vec2(1, 2), 5), vec2(1, 7));
}
