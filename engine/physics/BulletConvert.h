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
