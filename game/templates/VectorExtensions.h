#pragma once

#include "engine/math/Math.h"

// Component-wise vector edits; each returns a new vector and leaves its input alone.
class VectorExtensions {
 public:
  VectorExtensions() = delete;

  // (v.x, 0, v.z): the vector flattened onto the ground plane.
  static engine::vec3 xz(engine::vec3 v) { return {v.x, 0.0f, v.z}; }
  // (v.x, v.z) as a 2D vector.
  static engine::vec2 xzVector2(engine::vec3 v) { return {v.x, v.z}; }
  // (a.x * b.x, a.y * b.y, a.z * b.z).
  static engine::vec3 ComponentMult(engine::vec3 a, engine::vec3 b) { return a * b; }

  // The vector with the named components replaced by the given values.
  static engine::vec2 GetChangedX(engine::vec2 v, float x) { return {x, v.y}; }
  static engine::vec2 GetChangedY(engine::vec2 v, float y) { return {v.x, y}; }
  static engine::vec3 GetChangedX(engine::vec3 v, float x) { return {x, v.y, v.z}; }
  static engine::vec3 GetChangedY(engine::vec3 v, float y) { return {v.x, y, v.z}; }
  static engine::vec3 GetChangedZ(engine::vec3 v, float z) { return {v.x, v.y, z}; }
  static engine::vec3 GetChangedXY(engine::vec3 v, float x, float y) { return {x, y, v.z}; }
  static engine::vec3 GetChangedYZ(engine::vec3 v, float y, float z) { return {v.x, y, z}; }
  static engine::vec3 GetChangedXZ(engine::vec3 v, float x, float z) { return {x, v.y, z}; }

  // The vector with the given values added to the named components.
  static engine::vec2 GetAddedX(engine::vec2 v, float x) { return {v.x + x, v.y}; }
  static engine::vec2 GetAddedY(engine::vec2 v, float y) { return {v.x, v.y + y}; }
  static engine::vec3 GetAddedX(engine::vec3 v, float x) { return {v.x + x, v.y, v.z}; }
  static engine::vec3 GetAddedY(engine::vec3 v, float y) { return {v.x, v.y + y, v.z}; }
  static engine::vec3 GetAddedZ(engine::vec3 v, float z) { return {v.x, v.y, v.z + z}; }
  static engine::vec3 GetAddedXY(engine::vec3 v, float x, float y) { return {v.x + x, v.y + y, v.z}; }
  static engine::vec3 GetAddedYZ(engine::vec3 v, float y, float z) { return {v.x, v.y + y, v.z + z}; }
  static engine::vec3 GetAddedXZ(engine::vec3 v, float x, float z) { return {v.x + x, v.y, v.z + z}; }
};
