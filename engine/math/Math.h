#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// World conventions on GLM: left-handed, x right, y up, z forward. Quaternion and
// vector algebra is the same in either handedness; only the meaning of "right" in a
// look rotation and the projection differ, and those live here and in the renderer.
namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace Math {

constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;
constexpr float Epsilon = 1.401298e-45f;

inline const quat Identity{1.0f, 0.0f, 0.0f, 0.0f};
inline const vec3 Up{0.0f, 1.0f, 0.0f};
inline const vec3 Right{1.0f, 0.0f, 0.0f};
inline const vec3 Forward{0.0f, 0.0f, 1.0f};

// Rotation that maps local +z onto `forward` and local +y onto the part of `up`
// orthogonal to it. Identity for a zero forward.
quat LookRotation(vec3 forward, vec3 up = Up);
// Rotation from Euler angles in degrees, applied z first, then x, then y.
quat Euler(vec3 degrees);
// Euler angles in degrees of a rotation, each read in 0..360.
vec3 EulerAngles(quat rotation);
// Rotation of `degrees` about `axis`.
quat AngleAxis(float degrees, vec3 axis);
// Angle in degrees (0..180) and unit axis of a rotation; axis (1, 0, 0) for identity.
void ToAngleAxis(quat rotation, float& degrees, vec3& axis);
// Angle in degrees between two rotations.
float Angle(quat a, quat b);
// Angle in degrees between two vectors.
float Angle(vec3 a, vec3 b);
// Spherical interpolation with t clamped to 0..1, the short way round.
quat Slerp(quat a, quat b, float t);
// Spherical interpolation of vectors: direction turns on the great circle, length
// changes linearly; t clamped to 0..1.
vec3 Slerp(vec3 a, vec3 b, float t);
// Turns `from` toward `to` by at most `maxDegrees`.
quat RotateTowards(quat from, quat to, float maxDegrees);
// Rotation that turns direction `from` onto direction `to`.
quat FromToRotation(vec3 from, vec3 to);

// Critically damped smoothing toward `target`; `velocity` is carried between calls.
// smoothTime in seconds (at least 0.0001), maxSpeed in units per second, deltaTime in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);
// As SmoothDamp for angles in degrees, going the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

float Clamp01(float value);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
// Difference between two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta);
// d * (v.d) / (d.d); zero when d.d is below the smallest positive float (Epsilon).
vec3 Project(vec3 v, vec3 d);
vec3 ProjectOnPlane(vec3 v, vec3 normal);
// Unit vector, or zero when the length is 0.00001 or less.
vec3 Normalized(vec3 v);
vec3 ClampMagnitude(vec3 v, float maxLength);

}  // namespace Math
}  // namespace engine
