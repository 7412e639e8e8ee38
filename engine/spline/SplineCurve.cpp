#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

bool IsFinite(vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

vec3 ToVec3(const glm::dvec3& v) {
  return vec3(v);
}

// Unit vector, or `fallback` for a (near) zero vector.
glm::dvec3 NormalizedOr(const glm::dvec3& v, const glm::dvec3& fallback) {
  const double length = glm::length(v);
  return length > 1e-12 ? v / length : fallback;
}

// Gauss-Legendre nodes and weights on 0..1 for the arc length of one table step.
constexpr double GaussNodes[5] = {0.04691007703066800, 0.23076534494715845, 0.5, 0.76923465505284155,
                                  0.95308992296933200};
constexpr double GaussWeights[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444, 0.23931433524968324,
                                    0.11846344252809454};

}  // namespace

void SplineCurve::Build(const std::vector<SplinePoint>& points, const glm::mat4& toWorld, int samplesPerSegment) {
  _points.clear();
  _ups.clear();
  _segments.clear();
  _arc.clear();
  _entries.clear();
  _samplesPerSegment = std::max(1, samplesPerSegment);
  _entryDistances.assign(static_cast<std::size_t>(_samplesPerSegment) + 1, 0.0);
  _entryUs.clear();
  for (int j = 0; j <= _samplesPerSegment; ++j) _entryUs.push_back(static_cast<double>(j) / _samplesPerSegment);
  _entryBlocks.clear();
  _length = 0.0;
  _maxStep = 0.0;

  const glm::mat3 directions(toWorld);
  for (const SplinePoint& point : points) {
    const vec3 world = vec3(toWorld * vec4(point.position, 1.0f));
    if (!IsFinite(world)) continue;
    const glm::dvec3 p(world);
    if (!_points.empty() && glm::length(p - _points.back()) < 1e-6) continue;
    const vec3 up = directions * point.up;
    _points.push_back(p);
    _ups.push_back(NormalizedOr(IsFinite(up) ? glm::dvec3(up) : glm::dvec3(0.0), glm::dvec3(0.0, 1.0, 0.0)));
  }

  const int count = PointCount();
  for (int i = 0; i + 1 < count; ++i) {
    const glm::dvec3 p1 = _points[i];
    const glm::dvec3 p2 = _points[i + 1];
    const glm::dvec3 p0 = i > 0 ? _points[i - 1] : 2.0 * p1 - p2;
    const glm::dvec3 p3 = i + 2 < count ? _points[i + 2] : 2.0 * p2 - p1;
    // Centripetal knot spacing: the square root of the chord lengths.
    const double t01 = std::sqrt(glm::length(p1 - p0));
    const double t12 = std::sqrt(glm::length(p2 - p1));
    const double t23 = std::sqrt(glm::length(p3 - p2));
    const glm::dvec3 m1 = p2 - p1 + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
    const glm::dvec3 m2 = p2 - p1 + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
    Segment segment;
    segment.a = p1;
    segment.b = m1;
    segment.c = -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2;
    segment.d = 2.0 * p1 - 2.0 * p2 + m1 + m2;
    segment.upStart = _ups[i];
    segment.upEnd = _ups[i + 1];
    _segments.push_back(segment);
  }

  // Arc-length table.
  const int n = _samplesPerSegment;
  _arc.reserve(_segments.size() * n + 1);
  _arc.push_back(0.0);
  for (int s = 0; s < static_cast<int>(_segments.size()); ++s) {
    for (int j = 0; j < n; ++j) {
      double step = 0.0;
      for (int g = 0; g < 5; ++g) {
        const double u = (j + GaussNodes[g]) / n;
        step += GaussWeights[g] * glm::length(Derivative({s, u}));
      }
      step /= n;
      _maxStep = std::max(_maxStep, step);
      _arc.push_back(_arc.back() + step);
    }
  }
  _length = _arc.back();

  _entries.reserve(_arc.size());
  for (int s = 0; s < static_cast<int>(_segments.size()); ++s) {
    for (int j = 0; j < n; ++j) _entries.push_back(Position({s, static_cast<double>(j) / n}));
  }
  if (!_segments.empty()) _entries.push_back(_points.back());
  for (int s = 0; s < static_cast<int>(_segments.size()); ++s) {
    Segment& segment = _segments[s];
    glm::dvec3 low = _entries[s * n];
    glm::dvec3 high = low;
    for (int j = 1; j <= n; ++j) {
      low = glm::min(low, _entries[s * n + j]);
      high = glm::max(high, _entries[s * n + j]);
    }
    segment.center = 0.5 * (low + high);
    segment.radius = 0.0;
    for (int j = 0; j <= n; ++j)
      segment.radius = std::max(segment.radius, glm::length(_entries[s * n + j] - segment.center));
    for (int k = 0; k < BlocksPerSegment(); ++k) {
      const int firstEntry = k * EntriesPerBlock, lastEntry = std::min(firstEntry + EntriesPerBlock - 1, n);
      glm::dvec3 blockLow = _entries[s * n + firstEntry], blockHigh = blockLow;
      for (int j = firstEntry; j <= lastEntry; ++j) {
        blockLow = glm::min(blockLow, _entries[s * n + j]);
        blockHigh = glm::max(blockHigh, _entries[s * n + j]);
      }
      EntryBlock block{0.5 * (blockLow + blockHigh), 0.0};
      for (int j = firstEntry; j <= lastEntry; ++j)
        block.radius = std::max(block.radius, glm::length(_entries[s * n + j] - block.center));
      _entryBlocks.push_back(block);
    }
  }
}

glm::dvec3 SplineCurve::Position(Param p) const {
  const Segment& s = _segments[p.segment];
  return s.a + p.u * (s.b + p.u * (s.c + p.u * s.d));
}

glm::dvec3 SplineCurve::Derivative(Param p) const {
  const Segment& s = _segments[p.segment];
  return s.b + p.u * (2.0 * s.c + p.u * 3.0 * s.d);
}

SplineCurve::Param SplineCurve::ParamAtPercent(double percent) const {
  if (_segments.empty() || _length <= 0.0) return {};
  const double target = std::clamp(percent, 0.0, 1.0) * _length;
  const auto upper = std::upper_bound(_arc.begin(), _arc.end(), target);
  const int last = static_cast<int>(_arc.size()) - 2;
  const int k = std::clamp(static_cast<int>(upper - _arc.begin()) - 1, 0, last);
  const double span = _arc[k + 1] - _arc[k];
  const double f = span > 0.0 ? std::clamp((target - _arc[k]) / span, 0.0, 1.0) : 0.0;
  const int n = _samplesPerSegment;
  return {k / n, ((k % n) + f) / n};
}

double SplineCurve::PercentAtParam(Param p) const {
  if (_segments.empty() || _length <= 0.0) return 0.0;
  const int n = _samplesPerSegment;
  const double g = (p.segment + std::clamp(p.u, 0.0, 1.0)) * n;
  const int k = std::clamp(static_cast<int>(std::floor(g)), 0, static_cast<int>(_arc.size()) - 2);
  const double f = std::clamp(g - k, 0.0, 1.0);
  return std::clamp((_arc[k] + f * (_arc[k + 1] - _arc[k])) / _length, 0.0, 1.0);
}

SplineSample SplineCurve::SampleAt(Param p, double percent) const {
  SplineSample sample;
  sample.percent = percent;
  if (_segments.empty()) {
    if (!_points.empty()) {
      sample.position = ToVec3(_points[0]);
      sample.up = ToVec3(_ups[0]);
    }
    return sample;
  }
  const Segment& segment = _segments[p.segment];
  const glm::dvec3 chord = _points[p.segment + 1] - _points[p.segment];
  const glm::dvec3 forward = NormalizedOr(Derivative(p), NormalizedOr(chord, glm::dvec3(0.0, 0.0, 1.0)));
  glm::dvec3 up = segment.upStart + (segment.upEnd - segment.upStart) * p.u;
  up -= forward * glm::dot(up, forward);
  // Up along the direction of travel: any perpendicular will do.
  const glm::dvec3 side = std::abs(forward.y) < 0.99 ? glm::dvec3(0.0, 1.0, 0.0) : glm::dvec3(1.0, 0.0, 0.0);
  up = NormalizedOr(up, glm::normalize(glm::cross(forward, glm::cross(side, forward))));
  sample.position = ToVec3(Position(p));
  sample.forward = ToVec3(forward);
  sample.up = ToVec3(up);
  return sample;
}

SplineSample SplineCurve::Evaluate(double percent) const {
  const double clamped = std::clamp(percent, 0.0, 1.0);
  return SampleAt(ParamAtPercent(clamped), _segments.empty() ? 0.0 : clamped);
}

vec3 SplineCurve::EvaluatePosition(double percent) const {
  if (_segments.empty()) return _points.empty() ? vec3(0.0f) : ToVec3(_points[0]);
  return ToVec3(Position(ParamAtPercent(percent)));
}

double SplineCurve::CalculateLength(double from, double to) const {
  return std::abs(std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * _length;
}

double SplineCurve::Travel(double from, double distance) const {
  if (_length <= 0.0) return std::clamp(from, 0.0, 1.0);
  return std::clamp(std::clamp(from, 0.0, 1.0) + distance / _length, 0.0, 1.0);
}

double SplineCurve::Refine(int segment, double u0, double u1, const glm::dvec3& point, double& distanceSquared) const {
  // The nearest point inside the bracket is a root of g(u) = (C(u) - point) . C'(u),
  // negative at u0 and positive at u1: Newton steps, falling back to bisection
  // whenever a step leaves the bracket.
  const Segment& s = _segments[segment];
  double lo = u0;
  double hi = u1;
  double u = 0.5 * (lo + hi);
  for (int iteration = 0; iteration < 60; ++iteration) {
    const glm::dvec3 offset = Position({segment, u}) - point;
    const glm::dvec3 d1 = Derivative({segment, u});
    const glm::dvec3 d2 = 2.0 * s.c + 6.0 * u * s.d;
    const double g = glm::dot(offset, d1);
    if (g < 0.0)
      lo = u;
    else
      hi = u;
    const double slope = glm::dot(d1, d1) + glm::dot(offset, d2);
    double next = slope > 0.0 ? u - g / slope : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    const bool converged = std::abs(next - u) < 1e-13 || hi - lo < 1e-13;
    u = next;
    if (converged) break;
  }
  distanceSquared = glm::dot(Position({segment, u}) - point, Position({segment, u}) - point);
  return u;
}

void SplineCurve::ProjectOnSegment(int segment, const glm::dvec3& point, Param from, Param to, double& best,
                                   Param& bestParam) const {
  const int n = _samplesPerSegment;
  const double uLow = segment == from.segment ? from.u : 0.0;
  const double uHigh = segment == to.segment ? to.u : 1.0;
  auto distanceSquared = [&](const glm::dvec3& p) { return glm::dot(p - point, p - point); };
  // The entries' distances, worked out once for both passes below (the fine pass
  // reads only entries inside the range).
  double* entryDistance = _entryDistances.data();
  const double* entryU = _entryUs.data();

  // Coarse: the table entries of the segment inside the range. The entries of a block
  // whose sphere lies beyond the fine pass's bound (which only shrinks as the best
  // does; with room for rounding) are all farther than that bound: none of them can
  // be the best or let a step through, so they stand in as infinitely far.
  const int blocks = BlocksPerSegment();
  for (int k = 0; k < blocks; ++k) {
    const int firstEntry = k * EntriesPerBlock, lastEntry = std::min(firstEntry + EntriesPerBlock - 1, n);
    const EntryBlock& block = _entryBlocks[static_cast<std::size_t>(segment) * blocks + k];
    const double bound = std::sqrt(best) + 0.5 * _maxStep;
    const bool far = glm::length(block.center - point) - block.radius > bound * (1.0 + 1e-9) + 1e-6;
    for (int j = firstEntry; j <= lastEntry; ++j) {
      const double u = entryU[j];
      if (u < uLow || u > uHigh) continue;
      if (far) {
        entryDistance[j] = std::numeric_limits<double>::infinity();
        continue;
      }
      const double d = distanceSquared(_entries[segment * n + j]);
      entryDistance[j] = d;
      if (d < best) {
        best = d;
        bestParam = {segment, u};
      }
    }
  }

  // Fine: a step can hold a nearer point than the best so far only if one of its ends
  // lies within half a step's arc of it; of those, refine the steps across which the
  // distance falls and then rises (the others have their nearest point at an end).
  const double bound = std::sqrt(best) + 0.5 * _maxStep;
  const double boundSquared = bound * bound;
  for (int j = 0; j < n; ++j) {
    const double stepStart = entryU[j];
    const double stepEnd = entryU[j + 1];
    const double u0 = std::max(stepStart, uLow);
    const double u1 = std::min(stepEnd, uHigh);
    if (!(u1 > u0)) continue;
    const bool entry0 = u0 == stepStart, entry1 = u1 == stepEnd;
    const glm::dvec3 p0 = entry0 ? _entries[segment * n + j] : Position({segment, u0});
    const double d0 = entry0 ? entryDistance[j] : distanceSquared(p0);
    if (entry1 && d0 > boundSquared && entryDistance[j + 1] > boundSquared) continue;
    const glm::dvec3 p1 = entry1 ? _entries[segment * n + j + 1] : Position({segment, u1});
    const double d1 = entry1 ? entryDistance[j + 1] : distanceSquared(p1);
    if (std::min(d0, d1) > boundSquared) continue;
    if (glm::dot(p0 - point, Derivative({segment, u0})) >= 0.0) continue;
    if (glm::dot(p1 - point, Derivative({segment, u1})) <= 0.0) continue;
    double d = 0.0;
    const double u = Refine(segment, u0, u1, point, d);
    if (d < best) {
      best = d;
      bestParam = {segment, u};
    }
  }
}

SplineSample SplineCurve::Project(vec3 worldPoint, double from, double to) const {
  if (from > to) std::swap(from, to);
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  if (_segments.empty() || to - from <= 0.0) return Evaluate(from);

  const glm::dvec3 point(worldPoint);
  const Param pFrom = ParamAtPercent(from);
  const Param pTo = ParamAtPercent(to);
  const glm::dvec3 fromOffset = Position(pFrom) - point;
  const glm::dvec3 toOffset = Position(pTo) - point;
  double best = glm::dot(fromOffset, fromOffset);
  Param bestParam = pFrom;
  if (const double d = glm::dot(toOffset, toOffset); d < best) {
    best = d;
    bestParam = pTo;
  }

  // Segments whose sphere lies farther than the best distance (plus a step, for curve
  // points between entries) cannot hold the nearest point. The segment with the nearest
  // sphere goes first, so the best distance is small before the others are tested.
  auto sphereGap = [&](int s) { return glm::length(_segments[s].center - point) - _segments[s].radius; };
  int first = pFrom.segment;
  for (int s = pFrom.segment + 1; s <= pTo.segment; ++s)
    if (sphereGap(s) < sphereGap(first)) first = s;
  ProjectOnSegment(first, point, pFrom, pTo, best, bestParam);
  for (int s = pFrom.segment; s <= pTo.segment; ++s) {
    if (s == first || sphereGap(s) > std::sqrt(best) + _maxStep) continue;
    ProjectOnSegment(s, point, pFrom, pTo, best, bestParam);
  }
  const double percent = std::clamp(PercentAtParam(bestParam), from, to);
  return SampleAt(bestParam, percent);
}

}  // namespace engine
