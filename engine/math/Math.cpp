/*
 * Plain helpers for scalars, vectors and rotations, with no state beyond what the caller passes
 * in, such as the velocity that the smoothing functions read and write back. Larger helpers build
 * on smaller ones: RotateTowards measures with Angle and then moves with Slerp, and
 * SmoothDampAngle unwraps its target through DeltaAngle before calling the scalar SmoothDamp.
 * Degenerate input, such as a zero-length direction, mostly gets a fixed fallback instead of a
 * division by zero. Angles cross the interface in degrees and are radians inside.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine::Math {

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
  // Equal ends give 0 instead of dividing by zero. A reversed range works too: a = 10, b = 0,
  // value = 2.5 gives 0.75.
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

vec3 Normalized(vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : vec3(0.0f);
}

vec3 Project(vec3 v, vec3 d) {
  const float dd = glm::dot(d, d);
  // Epsilon is the smallest positive float, so only a dd of exactly 0 stops here; ProjectOnPlane
  // then returns v unchanged.
  if (dd < Epsilon) return vec3(0.0f);
  return d * (glm::dot(v, d) / dd);
}

vec3 ProjectOnPlane(vec3 v, vec3 normal) {
  return v - Project(v, normal);
}

vec3 ClampMagnitude(vec3 v, float maxLength) {
  const float sq = glm::dot(v, v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

quat LookRotation(vec3 forward, vec3 up) {
  const float flen = glm::length(forward);
  if (flen < 1e-6f) return Identity;
  const vec3 z = forward / flen;
  // The order matters: Up cross Forward is +Right, while the swapped product would mirror the
  // basis and the matrix would no longer be a rotation.
  vec3 x = glm::cross(up, z);
  float xlen = glm::length(x);
  if (xlen < 1e-6f) {
    // Up parallel to forward: any right axis orthogonal to forward will do.
    x = glm::cross(std::fabs(z.y) < 0.99f ? Up : Right, z);
    xlen = glm::length(x);
  }
  x /= xlen;
  const vec3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

quat AngleAxis(float degrees, vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-9f) return Identity;
  return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

quat Euler(vec3 degrees) {
  const quat qx = glm::angleAxis(degrees.x * Deg2Rad, Right);
  const quat qy = glm::angleAxis(degrees.y * Deg2Rad, Up);
  const quat qz = glm::angleAxis(degrees.z * Deg2Rad, Forward);
  // The rightmost factor acts first. EulerAngles takes the matrix apart in this same order, so the
  // two must change together.
  return qy * qx * qz;
}

// fmod keeps the sign of its input, so -90 becomes 270. The last test catches tiny negatives:
// -1e-9 + 360 rounds to exactly 360 and must read as 0.
static float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

vec3 EulerAngles(quat rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; R = Ry * Rx * Rz, so R(1,2) = -sin x.
  const float r12 = m[2][1];
  const float sx = std::clamp(-r12, -1.0f, 1.0f);
  float x, y, z;
  // Within about 0.26 degrees of x = ±90 the atan2 arguments below shrink towards zero, and y and
  // z turn about the same axis. The other branch therefore fixes z at 0 and puts the whole turn
  // into y.
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

void ToAngleAxis(quat rotation, float& degrees, vec3& axis) {
  quat q = glm::normalize(rotation);
  // q and -q are the same rotation; a non-negative w picks the one whose angle is at most 180
  // degrees.
  if (q.w < 0.0f) q = -q;
  const float w = std::clamp(q.w, -1.0f, 1.0f);
  degrees = 2.0f * std::acos(w) * Rad2Deg;
  const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
  if (s < 1e-6f) {
    axis = Right;
  } else {
    axis = vec3(q.x, q.y, q.z) / s;
  }
}

float Angle(quat a, quat b) {
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, since acos is imprecise near 1.
  // RotateTowards relies on this exact 0 to finish on its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

float Angle(vec3 a, vec3 b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

quat Slerp(quat a, quat b, float t) {
  t = Clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

vec3 Slerp(vec3 a, vec3 b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return a + (b - a) * t;
  const vec3 na = a / la;
  const vec3 nb = b / lb;
  const float length = la + (lb - la) * t;
  const float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  // For nearly parallel directions the orthogonal part used below almost vanishes and can't be
  // normalized reliably, so blend linearly and renormalize.
  if (dot > 0.9999995f) return glm::normalize(na + (nb - na) * t) * length;
  if (dot < -0.9999995f) {
    // Opposite directions: turn about any axis orthogonal to a.
    vec3 axis = glm::cross(na, std::fabs(na.x) < 0.9f ? Right : Up);
    axis = glm::normalize(axis);
    return glm::angleAxis(glm::pi<float>() * t, axis) * na * length;
  }
  const float theta = std::acos(dot) * t;
  // The part of nb orthogonal to na; with na it spans the plane of the turn. For (2,0,0) to
  // (0,4,0) at t = 0.5, theta is 45 degrees and length 3, giving about (2.12, 2.12, 0).
  const vec3 relative = glm::normalize(nb - na * dot);
  return (na * std::cos(theta) + relative * std::sin(theta)) * length;
}

quat RotateTowards(quat from, quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

quat FromToRotation(vec3 from, vec3 to) {
  const vec3 a = Normalized(from);
  const vec3 b = Normalized(to);
  if (glm::dot(a, a) == 0.0f || glm::dot(b, b) == 0.0f) return Identity;
  const float d = glm::dot(a, b);
  // Opposite directions leave the axis undefined, so make a half turn about any axis orthogonal to
  // a; Up steps in when a lies along Right.
  if (d < -0.999999f) {
    vec3 axis = glm::cross(Right, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Up, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  return glm::normalize(glm::rotation(a, b));
}

// Steps a critically damped spring, with exp a rational approximation of e^-x. From 0 to 10 at
// rest, with smoothTime 1, deltaTime 0.1 and a large maxSpeed, exp is about 0.819, output 0.17 and
// the new velocity 3.28.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  // The spring pulls towards this nearer point when the distance was clamped; originalTo keeps the
  // real goal for the overshoot test.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the goal.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  vec3 change = current - target;
  const vec3 originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  change = ClampMagnitude(change, maxChange);
  target = current - change;
  const vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  vec3 output = target + (change + temp) * exp;
  // Positive once output has passed the plane through the goal that faces current, the vector form
  // of the scalar overshoot test.
  if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : vec3(0.0f);
  }
  return output;
}

// The result lies above -180 and up to 180: from 350 to 10 it is 20, from 10 to 350 it is -20.
float DeltaAngle(float current, float target) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // The target may leave 0..360, so 350 towards 10 aims at 370, and the returned angle isn't
  // wrapped back.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
  const vec3 d = target - current;
  const float len = glm::length(d);
  // The zero test matters for a negative maxDelta, which would otherwise divide by a zero length.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

}  // namespace engine::Math
