#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule (a cylinder with hemispherical ends) centred on `center`.
class CapsuleCollider : public Collider {
 public:
  // Radius of the rounded ends, local units.
  float radius = 0.5f;
  // Length from end to end, caps included, local units (at least 2 · radius).
  float height = 2.0f;
  // Axis of the capsule: 0 = local x, 1 = local y, 2 = local z.
  int direction = 1;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(vec3 scale, Log& log) override;
  ShapeKey GetShapeKey() const override { return {vec4(radius, height, static_cast<float>(direction), 0.0f)}; }
};

}  // namespace engine
