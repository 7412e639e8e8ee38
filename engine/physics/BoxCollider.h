#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box centred on `center`, aligned with the object's axes.
class BoxCollider : public Collider {
 public:
  // Edge lengths along the object's local x, y, z, local units (scaled by the object's scale).
  vec3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(vec3 scale, Log& log) override;
  ShapeKey GetShapeKey() const override { return {vec4(size, 0.0f)}; }
};

}  // namespace engine
