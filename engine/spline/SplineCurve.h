#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace engine {

// The curve math behind Spline, in whatever space its points are given: a centripetal
// Catmull-Rom curve through every point (no cusps or self-loops between unevenly spaced
// points; the ends are extended by mirrored points), evaluated in double precision, with
// percent uniform in arc length (a percent is a fraction of the road's length, so equal
// percent steps are equal distances). The arc-length table keeps `samplesPerSegment`
// steps per segment; percent and curve parameter map onto each other piecewise linearly
// between its entries, exactly inverse to each other.
class SplineCurve {
 public:
  // Arc-length table steps per segment between two control points.
  static constexpr int DefaultSamplesPerSegment = 32;

  SplineCurve() = default;
  // Builds the curve through `points` transformed by `toWorld`; points closer than
  // 1e-6 units to the previous kept one are skipped.
  void Build(const std::vector<SplinePoint>& points, const glm::mat4& toWorld = glm::mat4(1.0f),
             int samplesPerSegment = DefaultSamplesPerSegment);

  // Number of points the curve goes through (after skipping duplicates).
  int PointCount() const { return static_cast<int>(_points.size()); }
  // Total length in world units.
  double Length() const { return _length; }

  // The sample at a percent; below 0 clamps to the start, above 1 to the end.
  SplineSample Evaluate(double percent) const;
  // Position only, same clamping.
  vec3 EvaluatePosition(double percent) const;
  // The nearest point of the curve to `point` between percents `from` and `to`
  // (swapped when from > to, clamped to 0..1), exact up to double rounding.
  SplineSample Project(vec3 point, double from = 0.0, double to = 1.0) const;
  // Length in world units between two percents (clamped, order-independent).
  double CalculateLength(double from = 0.0, double to = 1.0) const;
  // The percent reached after moving `distance` world units (negative: backwards) from
  // percent `from`, clamped to 0..1.
  double Travel(double from, double distance) const;

 private:
  struct Segment {
    // Position = a + b u + c u^2 + d u^3 for u in 0..1.
    glm::dvec3 a, b, c, d;
    glm::dvec3 upStart, upEnd;
    // A sphere around the segment's table entries, for skipping far segments.
    glm::dvec3 center{0.0};
    double radius = 0.0;
  };
  struct Param {
    int segment = 0;
    double u = 0.0;
  };

  Param ParamAtPercent(double percent) const;
  double PercentAtParam(Param param) const;
  glm::dvec3 Position(Param p) const;
  glm::dvec3 Derivative(Param p) const;
  SplineSample SampleAt(Param p, double percent) const;
  // Refines the nearest point on segment `segment` for u in [u0, u1]; returns u.
  double Refine(int segment, double u0, double u1, const glm::dvec3& point, double& distanceSquared) const;
  // Projection onto one segment within [from, to]: improves `best` (a squared distance)
  // and `bestParam` where the segment holds a nearer point.
  void ProjectOnSegment(int segment, const glm::dvec3& point, Param from, Param to, double& best,
                        Param& bestParam) const;

  std::vector<glm::dvec3> _points;
  std::vector<glm::dvec3> _ups;
  std::vector<Segment> _segments;
  // Arc length at every table entry: entry i lies at segment i / n, u = (i % n) / n.
  std::vector<double> _arc;
  // Curve position at every table entry.
  std::vector<glm::dvec3> _entries;
  // Spheres around runs of EntriesPerBlock consecutive entries of each segment (its
  // entries 0 .. n, BlocksPerSegment() per segment), for skipping far entries.
  struct EntryBlock {
    glm::dvec3 center;
    double radius;
  };
  static constexpr int EntriesPerBlock = 8;
  int BlocksPerSegment() const { return _samplesPerSegment / EntriesPerBlock + 1; }
  std::vector<EntryBlock> _entryBlocks;
  // u of entry j of a segment: j / n.
  std::vector<double> _entryUs;
  // Room for the distances of one segment's entries during a projection.
  mutable std::vector<double> _entryDistances;
  int _samplesPerSegment = DefaultSamplesPerSegment;
  double _length = 0.0;
  // Longest arc between two table entries, world units.
  double _maxStep = 0.0;
};

}  // namespace engine
