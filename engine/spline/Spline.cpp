/*
 * Answers world-space queries about a component's control points by handing them to a SplineCurve.
 * Edits only store points and raise a version; each query then goes through GetCurve, which
 * rebuilds the curve if it is stale. Const queries write the mutable curve and kept answers, so
 * concurrent calls on one spline need outside locking.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/Transform.h"

namespace engine {

void Spline::SetPoints(std::vector<SplinePoint> points) {
  _points = std::move(points);
  // Marks the curve stale without building it, so several edits before a query cost one rebuild.
  ++_version;
}

void Spline::SetPoint(int index, SplinePoint point) {
  if (index < 0 || index >= GetPointCount()) return;
  _points[index] = point;
  ++_version;
}

const SplineCurve& Spline::GetCurve() const {
  const glm::mat4 toWorld = GetTransform().GetLocalToWorldMatrix();
  // The versions start at 1 and 0, so the first query builds. Comparing matrices also catches a
  // moved ancestor.
  if (_builtVersion != _version || toWorld != _builtToWorld) {
    _curve.Build(_points, toWorld);
    _builtVersion = _version;
    _builtToWorld = toWorld;
    for (ProjectAnswer& answer : _answers) answer.valid = false;
  }
  return _curve;
}

SplineSample Spline::Evaluate(double percent) const {
  const SplineCurve& curve = GetCurve();
  // The count can be zero even with control points set, since Build skips non-finite ones.
  if (curve.PointCount() > 0) return curve.Evaluate(percent);
  const Transform& transform = GetTransform();
  SplineSample sample;
  sample.position = transform.GetPosition();
  sample.forward = transform.Forward();
  sample.up = transform.Up();
  sample.percent = std::clamp(percent, 0.0, 1.0);
  return sample;
}

vec3 Spline::EvaluatePosition(double percent) const {
  const SplineCurve& curve = GetCurve();
  return curve.PointCount() > 0 ? curve.EvaluatePosition(percent) : GetTransform().GetPosition();
}

SplineSample Spline::Project(vec3 worldPoint, double from, double to) const {
  const SplineCurve& curve = GetCurve();
  if (curve.PointCount() == 0) return Evaluate(std::min(from, to));
  // The same question (bit for bit) gets the same answer: the curve is what it was
  // when it was asked.
  const ProjectAnswer asked{worldPoint, from, to};
  for (const ProjectAnswer& answer : _answers)
    if (answer.valid && std::memcmp(&answer.point, &asked.point, sizeof(vec3)) == 0 &&
        std::memcmp(&answer.from, &asked.from, sizeof(double)) == 0 &&
        std::memcmp(&answer.to, &asked.to, sizeof(double)) == 0)
      return answer.sample;
  // Slots are reused in a ring: after slot 7 comes 0, so a ninth distinct question replaces the
  // oldest answer.
  ProjectAnswer& kept = _answers[_nextAnswer];
  _nextAnswer = (_nextAnswer + 1) % KeptAnswers;
  kept = {worldPoint, from, to, curve.Project(worldPoint, from, to), true};
  return kept.sample;
}

float Spline::CalculateLength(double from, double to) const {
  return static_cast<float>(GetCurve().CalculateLength(from, to));
}

double Spline::Travel(double from, float distance) const {
  // On a 200-unit curve, 50 units from 0.25 gives 0.5.
  return GetCurve().Travel(from, distance);
}

}  // namespace engine
