/*
 * Puts the ray's x and y into the circle equation and solves the quadratic a t² + b t + c = 0 for
 * the crossings. Awake only shifts the authored points by the object's position; it adds in place,
 * so it must run once.
 */
#include "game/templates/RaySphereIntersection.h"

#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"

bool RaySphereIntersection::DetectIntersection(engine::vec3 rayOrigin, engine::vec3 rayDirection, engine::vec2 center,
                                               float radius, float& t1, float& t2) {
  const engine::vec2 d(rayDirection.x, rayDirection.y);
  const engine::vec2 w = engine::vec2(rayOrigin.x, rayOrigin.y) - center;
  const float a = glm::dot(d, d);
  const float b = 2.0f * glm::dot(d, w);
  const float c = glm::dot(w, w) - radius * radius;
  // Origin (-3, 0), direction (1, 0) and radius 1 around 0 give a = 1, b = -6, c = 8 and a
  // discriminant of 4, so t1 = 4 and t2 = 2. A tangent gives 0 and two equal parameters.
  const float discriminant = b * b - 4.0f * a * c;
  if (a == 0.0f || discriminant < 0.0f) {
    t1 = t2 = std::numeric_limits<float>::quiet_NaN();
    return false;
  }
  const float root = std::sqrt(discriminant);
  t1 = (root - b) / (2.0f * a);
  t2 = (-b - root) / (2.0f * a);
  // Also reached when the crossings lie behind the origin; their parameters are then negative.
  return true;
}

void RaySphereIntersection::Awake() {
  const engine::vec3 position = GetTransform().GetPosition();
  _center += position;
  _rayOrigin += position;
}
