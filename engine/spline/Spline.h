#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace engine {

// A smooth curve through control points given in this object's local space (a level's
// road spline is one). Queries answer in world space; percent runs 0..1 from the first
// to the last point, uniform in arc length (see SplineCurve). The world-space curve is
// rebuilt on the first query after the points or the object's pose changed. With no
// points every query answers this object's own position and axes.
class Spline : public Component {
 public:
  // Replaces the control points (local space).
  void SetPoints(std::vector<SplinePoint> points);
  // Replaces one control point; an index out of range is ignored.
  void SetPoint(int index, SplinePoint point);
  const std::vector<SplinePoint>& GetPoints() const { return _points; }
  int GetPointCount() const { return static_cast<int>(_points.size()); }

  // Position, forward, up at a percent; below 0 clamps to the start, above 1 to the end.
  SplineSample Evaluate(double percent) const;
  // World position at a percent, same clamping.
  vec3 EvaluatePosition(double percent) const;
  // The nearest point of the curve to a world point between percents `from` and `to`,
  // with its percent in double precision. The last few answers are kept: a racer's
  // position is asked about by several components between two physics steps.
  SplineSample Project(vec3 worldPoint, double from = 0.0, double to = 1.0) const;
  // World length between two percents.
  float CalculateLength(double from = 0.0, double to = 1.0) const;
  // Percent reached after moving `distance` world units along the curve from `from`.
  double Travel(double from, float distance) const;

  // The world-space curve as of now.
  const SplineCurve& GetCurve() const;
  // Changes whenever the points change (mesh generators rebuild on it).
  std::uint64_t GetVersion() const { return _version; }

 private:
  std::vector<SplinePoint> _points;
  std::uint64_t _version = 1;
  mutable SplineCurve _curve;
  mutable glm::mat4 _builtToWorld{0.0f};
  mutable std::uint64_t _builtVersion = 0;

  // A kept answer of Project; the curve's rebuild drops them all.
  struct ProjectAnswer {
    vec3 point{0.0f};
    double from = 0.0;
    double to = 0.0;
    SplineSample sample;
    bool valid = false;
  };
  static constexpr std::size_t KeptAnswers = 8;
  mutable std::array<ProjectAnswer, KeptAnswers> _answers{};
  mutable std::size_t _nextAnswer = 0;
};

}  // namespace engine
