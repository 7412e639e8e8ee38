#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere centred on `center`.
class SphereCollider : public Collider {
 public:
  // Radius in local units, scaled by the largest axis of the object's scale.
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(vec3 scale, Log& log) override;
  ShapeKey GetShapeKey() const override { return {vec4(radius, 0.0f, 0.0f, 0.0f)}; }
};

}  // namespace engine
