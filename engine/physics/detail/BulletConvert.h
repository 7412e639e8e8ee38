#pragma once

// Engine-internal: conversions between the engine's GLM types and Bullet's. Only
// physics sources include this (it pulls in Bullet headers).

#include <LinearMath/btTransform.h>

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

inline btVector3 ToBullet(vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBullet(vec3 position, quat rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline vec3 FromBullet(const btVector3& v) {
  return vec3(v.x(), v.y(), v.z());
}
inline quat FromBullet(const btQuaternion& q) {
  return quat(q.w(), q.x(), q.y(), q.z());
}
// GLM matrices are column-major: column c holds Bullet's m[0][c], m[1][c], m[2][c].
inline glm::mat3 FromBullet(const btMatrix3x3& m) {
  return glm::mat3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
}

inline bool IsFinite(float f) {
  return std::isfinite(f);
}
inline bool IsFinite(vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
         (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) > 1e-12f;
}

// Kinds stored in btCollisionObject::getUserIndex(); the user pointer is the component.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

}  // namespace engine
