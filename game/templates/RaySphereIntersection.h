#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

// Intersection of a ray with a circle in the x/y plane, with a demonstration
// component whose circle and ray are authored relative to its scene object.
class RaySphereIntersection : public engine::Component {
 public:
  // Circle radius, world units.
  float _radius = 1.0f;
  // Circle centre, authored relative to the object; world after creation.
  engine::vec3 _center{0.0f};
  // Ray origin, authored relative to the object; world after creation.
  engine::vec3 _rayOrigin{0.0f};
  // Ray direction (any length).
  engine::vec3 _rayDirection{0.0f};

  // Parameters t1 >= t2 of the ray's crossings with the circle (x and y only), the
  // hit points being origin + direction * t. Returns whether the ray's line meets
  // the circle; without a crossing (or for a direction without x/y part) both
  // parameters are NaN.
  static bool DetectIntersection(engine::vec3 rayOrigin, engine::vec3 rayDirection, engine::vec2 center, float radius,
                                 float& t1, float& t2);

  // Moves the authored centre and origin to world space.
  void Awake() override;
};
