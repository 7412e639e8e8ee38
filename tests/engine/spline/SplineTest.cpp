/*
 * Checks a spline component's evaluation, arc length and projection in world space. The main
 * fixture gives it a winding, banked road on a moved and turned object, so an answer left in local
 * space fails. Projection is measured against a dense search over the same curve, and other tests
 * change the object or the points between queries to see that no old answer is returned. A
 * separate test without the fixture covers splines with too few or unusable points.
 */
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A downhill road that bends left, right and back, with a banked middle, on an object
// that is moved and turned so that local and world space differ.
class SplineTest : public ::testing::Test {
 protected:
  // The points are local to the object, so tests that need a control point's world position pass
  // it through the object's transform.
  void SetUp() override {
    SceneObject& object = scene.CreateObject("Road");
    object.GetTransform().SetPosition(vec3(3.0f, -2.0f, 5.0f));
    object.GetTransform().SetRotation(Math::Euler(vec3(0.0f, 30.0f, 0.0f)));
    spline = &object.AddComponent<Spline>();
    spline->SetPoints({{{0, 0, 0}, {0, 1, 0}},
                       {{4, -1, 10}, {0, 1, 0}},
                       {{-6, -3, 22}, {0.3f, 1, 0}},
                       {{-2, -6, 30}, {0, 1, 0}},
                       {{10, -8, 37}, {-0.2f, 1, 0}},
                       {{12, -10, 50}, {0, 1, 0}}});
    scene.Start();
  }

  // The nearest of many samples between two percents, refined on a second finer pass.
  double BruteForceNearest(vec3 point, double from, double to, double& percent) const {
    const SplineCurve& curve = spline->GetCurve();
    double best = 1e30;
    const int n = 20000;
    for (int i = 0; i <= n; ++i) {
      const double p = from + (to - from) * i / n;
      const double d = glm::length(glm::dvec3(curve.EvaluatePosition(p)) - glm::dvec3(point));
      if (d < best) {
        best = d;
        percent = p;
      }
    }
    // The second pass covers two coarse steps on either side of the best sample in hundredths of a
    // step. Over the full range a coarse step is 0.00005 and a fine one 0.0000005. Clamping keeps
    // the samples inside the range when the best one lies at an end.
    const double step = (to - from) / n;
    const double center = percent;
    for (int i = -200; i <= 200; ++i) {
      const double p = std::clamp(center + step * i / 100.0, from, to);
      const double d = glm::length(glm::dvec3(curve.EvaluatePosition(p)) - glm::dvec3(point));
      if (d < best) {
        best = d;
        percent = p;
      }
    }
    return best;
  }

  Scene scene;
  Spline* spline = nullptr;
};

TEST_F(SplineTest, Evaluate_RunsFromTheFirstToTheLastPointAndClampsOutside) {
  const Transform& t = spline->GetTransform();
  EXPECT_LT(glm::length(spline->Evaluate(0.0).position - t.TransformPoint(vec3(0, 0, 0))), 1e-4f);
  EXPECT_LT(glm::length(spline->Evaluate(1.0).position - t.TransformPoint(vec3(12, -10, 50))), 1e-4f);
  // Percents outside 0 to 1 must give exactly the end samples, including the reported percent, so
  // these comparisons have no tolerance.
  const SplineSample before = spline->Evaluate(-0.3);
  const SplineSample after = spline->Evaluate(1.7);
  EXPECT_EQ(before.position, spline->Evaluate(0.0).position);
  EXPECT_EQ(before.percent, 0.0);
  EXPECT_EQ(after.position, spline->Evaluate(1.0).position);
  EXPECT_EQ(after.percent, 1.0);
}

// The percent of an inner control point is not known beforehand, so projection looks for it: a
// result within 1e-4 of the point shows that the curve passes through it.
TEST_F(SplineTest, Evaluate_PassesThroughEveryControlPoint) {
  const Transform& t = spline->GetTransform();
  for (const SplinePoint& point : spline->GetPoints()) {
    const vec3 world = t.TransformPoint(point.position);
    EXPECT_LT(glm::length(spline->Project(world).position - world), 1e-4f);
  }
}

// Equal steps of percent must cover equal distances, whatever the spacing of the control points. A
// chord is never longer than its arc, hence the 1% allowed for each step and 0.1% for the sum.
TEST_F(SplineTest, Evaluate_PercentIsUniformInArcLength) {
  const int steps = 200;
  const double length = spline->CalculateLength();
  double chords = 0.0;
  for (int i = 0; i < steps; ++i) {
    const double chord =
        glm::length(spline->EvaluatePosition(double(i + 1) / steps) - spline->EvaluatePosition(double(i) / steps));
    EXPECT_NEAR(chord, length / steps, length / steps * 0.01) << i;
    chords += chord;
  }
  EXPECT_NEAR(chords, length, length * 1e-3);
  EXPECT_NEAR(spline->CalculateLength(0.25, 0.75), length * 0.5, 1e-3);
  // Travelling a tenth of the length from 0.5 must end at 0.6, which holds only if percent is
  // proportional to distance.
  EXPECT_NEAR(spline->Travel(0.5, static_cast<float>(length * 0.1)), 0.6, 1e-6);
}

TEST_F(SplineTest, Evaluate_GivesAUnitTangentAndAPerpendicularUnitUp) {
  for (int i = 0; i <= 50; ++i) {
    const double p = i / 50.0;
    const SplineSample s = spline->Evaluate(p);
    EXPECT_NEAR(glm::length(s.forward), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(s.up), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(s.forward, s.up), 0.0f, 1e-5f);
    EXPECT_GT(s.up.y, 0.8f);
    // Compares forward with a central difference of positions. At the two ends min and max make it
    // one-sided, which keeps both samples on the curve. A dot product above 0.9999 allows an angle
    // of about 0.8 degrees.
    const double h = 1e-4;
    const vec3 ahead = spline->EvaluatePosition(std::min(1.0, p + h));
    const vec3 behind = spline->EvaluatePosition(std::max(0.0, p - h));
    EXPECT_GT(glm::dot(Math::Normalized(ahead - behind), s.forward), 0.9999f) << p;
  }
}

TEST_F(SplineTest, Project_FindsTheNearestPointOnAndOffTheCurve) {
  // The fixed seed is there to repeat the same 60 points on each run, so a failing index can be
  // looked into.
  Random random(11);
  for (int i = 0; i < 60; ++i) {
    const double along = random.Value();
    const SplineSample s = spline->Evaluate(along);
    // On the curve, beside it, above it and far off to the side.
    const float off = i % 4 == 0 ? 0.0f : random.Range(-15.0f, 15.0f);
    // Every fourth point has no sideways offset, but each point still moves up to 3 units along
    // the up vector.
    const vec3 point = s.position + s.Right() * off + s.up * random.Range(-3.0f, 3.0f);
    double expectedPercent = 0.0;
    const double expected = BruteForceNearest(point, 0.0, 1.0, expectedPercent);
    const SplineSample projected = spline->Project(point);
    const double distance = glm::length(glm::dvec3(projected.position) - glm::dvec3(point));
    // The bound is one-sided because the projection may come closer than the sampled search.
    // Distances are compared and not percents, since two separate places on a bend can be almost
    // equally near.
    EXPECT_LE(distance, expected + 1e-5) << i;
    EXPECT_LT(glm::length(projected.position - spline->EvaluatePosition(projected.percent)), 1e-4f);
    // The offset from the curve is square to it at the nearest point (away from the ends).
    if (projected.percent > 1e-6 && projected.percent < 1.0 - 1e-6) {
      EXPECT_NEAR(glm::dot(point - projected.position, projected.forward), 0.0f, 2e-3f) << i;
    }
  }
}

// The offsets to the right and up are square to the road, so the nearest point is the one they
// started from and its percent must come back. Starting `previous` at -1 lets the first result,
// about 0, pass the strict comparison.
TEST_F(SplineTest, Project_GivesPercentsInOrderAlongTheRoad) {
  double previous = -1.0;
  for (int i = 0; i <= 100; ++i) {
    const SplineSample s = spline->Evaluate(i / 100.0);
    const SplineSample projected = spline->Project(s.position + s.Right() * 1.5f + s.up * 0.5f);
    EXPECT_GT(projected.percent, previous) << i;
    EXPECT_NEAR(projected.percent, i / 100.0, 1e-6) << i;
    previous = projected.percent;
  }
}

TEST_F(SplineTest, Project_StaysInsideTheAskedRange) {
  // The point lies on the curve at 0.9, outside the asked range, so an unrestricted projection
  // would return about 0.9.
  const vec3 nearEnd = spline->Evaluate(0.9).position;
  const SplineSample inRange = spline->Project(nearEnd, 0.2, 0.4);
  EXPECT_GE(inRange.percent, 0.2);
  EXPECT_LE(inRange.percent, 0.4);
  double expectedPercent = 0.0;
  const double expected = BruteForceNearest(nearEnd, 0.2, 0.4, expectedPercent);
  EXPECT_LE(glm::length(inRange.position - nearEnd), expected + 1e-5);
  // Reversed bounds read as the same range.
  EXPECT_EQ(spline->Project(nearEnd, 0.4, 0.2).percent, inRange.percent);
}

// No scene step runs between a change and the next query, so the query itself must notice the
// moved object or the new point.
TEST_F(SplineTest, Queries_FollowTheObjectAndThePoints) {
  const vec3 before = spline->Evaluate(0.5).position;
  spline->GetTransform().SetPosition(spline->GetTransform().GetPosition() + vec3(0.0f, 10.0f, 0.0f));
  EXPECT_NEAR(spline->Evaluate(0.5).position.y, before.y + 10.0f, 1e-4f);
  spline->SetPoint(5, {{12, 0, 50}, {0, 1, 0}});
  const vec3 end = spline->GetTransform().TransformPoint(vec3(12, 0, 50));
  EXPECT_LT(glm::length(spline->Evaluate(1.0).position - end), 1e-4f);
}

// Projections are kept for questions asked again; a moved object or new points
// answer the same question from the new curve, as a fresh spline does.
TEST_F(SplineTest, Project_AskedAgainAfterAChangeAnswersFromTheNewCurve) {
  const vec3 point(1.0f, -3.0f, 20.0f);
  const SplineSample first = spline->Project(point, 0.0, 1.0);
  // Other questions come between the two equal ones, so the repeated answer must match exactly
  // whether it was kept or worked out again.
  for (int i = 0; i < 12; ++i) spline->Project(point + vec3(0.0f, 0.0f, 0.5f * i), 0.0, 1.0);
  const SplineSample again = spline->Project(point, 0.0, 1.0);
  EXPECT_EQ(again.percent, first.percent);
  EXPECT_EQ(again.position, first.position);
  // The same point with a shorter range is a different question: an answer kept for 0 to 1 must
  // not be returned for 0 to 0.3.
  EXPECT_EQ(spline->Project(point, 0.0, 0.3).percent, spline->GetCurve().Project(point, 0.0, 0.3).percent);

  spline->GetTransform().SetPosition(spline->GetTransform().GetPosition() + vec3(0.0f, 0.0f, 4.0f));
  const SplineSample moved = spline->Project(point, 0.0, 1.0);
  EXPECT_EQ(moved.percent, spline->GetCurve().Project(point, 0.0, 1.0).percent);
  // Shows that the move really changes the answer; without this, a stale projection could pass the
  // check above.
  EXPECT_NE(moved.percent, first.percent);

  spline->SetPoint(2, {{-2, -3, 22}, {0, 1, 0}});
  const SplineSample reshaped = spline->Project(point, 0.0, 1.0);
  EXPECT_EQ(reshaped.position, spline->GetCurve().Project(point, 0.0, 1.0).position);
  EXPECT_NE(reshaped.position, moved.position);
}

// Changing only the up vectors (the road's banking) rebuilds them too.
TEST_F(SplineTest, Queries_FollowNewUpVectors) {
  std::vector<SplinePoint> level = spline->GetPoints();
  for (SplinePoint& point : level) point.up = vec3(0.0f, 1.0f, 0.0f);
  // Read before the new points are set, so the curve has already answered with the old banking.
  const vec3 banked = spline->Evaluate(0.45).up;
  spline->SetPoints(level);

  // The second spline gets the same pose and the level points but never held the banked ones, so
  // its up vectors are the reference.
  SceneObject& object = scene.CreateObject("Fresh Road");
  object.GetTransform().SetPosition(spline->GetTransform().GetPosition());
  object.GetTransform().SetRotation(spline->GetTransform().GetRotation());
  auto& fresh = object.AddComponent<Spline>();
  fresh.SetPoints(level);
  for (double percent : {0.1, 0.45, 0.8}) {
    SCOPED_TRACE(percent);
    EXPECT_LT(glm::length(spline->Evaluate(percent).up - fresh.Evaluate(percent).up), 1e-5f);
  }
  // Guards against a test that proves nothing: levelling must visibly change the up vector at
  // 0.45.
  EXPECT_GT(glm::length(spline->Evaluate(0.45).up - banked), 0.05f);
}

// Without points, or with one at the local origin, queries answer with the object's own position.
// The object is moved but not turned, so local z and world z differ by 3.
TEST(SplineShapes, Spline_WithFewOrBadPointsAnswersWithoutFailing) {
  Scene scene;
  SceneObject& object = scene.CreateObject();
  object.GetTransform().SetPosition(vec3(1.0f, 2.0f, 3.0f));
  Spline& spline = object.AddComponent<Spline>();
  EXPECT_EQ(spline.Evaluate(0.5).position, vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(spline.Project(vec3(9.0f)).position, vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(spline.CalculateLength(), 0.0f);

  spline.SetPoints({{{0, 0, 0}, {0, 1, 0}}});
  EXPECT_EQ(spline.Evaluate(0.7).position, vec3(1.0f, 2.0f, 3.0f));

  // Duplicate and non-finite points are left out; two points make a straight line.
  const float nan = std::nanf("");
  spline.SetPoints({{{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{nan, 0, 0}, {0, 1, 0}}, {{0, 0, 10}, {0, 1, 0}}});
  // Of the four points two remain, (0, 0, 0) and (0, 0, 10), so the length is 10. A quarter of the
  // way is local z 2.5, world z 5.5.
  EXPECT_NEAR(spline.CalculateLength(), 10.0f, 1e-4f);
  EXPECT_LT(glm::length(spline.Evaluate(0.25).position - vec3(1.0f, 2.0f, 5.5f)), 1e-4f);
  const SplineSample projected = spline.Project(vec3(4.0f, 2.0f, 9.0f));
  // World z 9 is local z 6, which is 0.6 of the length; the sideways distance of 3 does not affect
  // it.
  EXPECT_NEAR(projected.percent, 0.6, 1e-6);
  EXPECT_EQ(projected.up, vec3(0.0f, 1.0f, 0.0f));

  // An up vector along the road still gives a perpendicular up.
  spline.SetPoints({{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 10}, {0, 0, 1}}});
  // Removing the part along the road from such an up vector leaves nothing to normalise, so the
  // curve has to take another direction as up.
  EXPECT_NEAR(glm::dot(spline.Evaluate(0.5).up, vec3(0, 0, 1)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
