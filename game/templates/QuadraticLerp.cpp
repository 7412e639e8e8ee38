/*
 * Blends by u along two opposite edges, then by v between the two points found.
 */
#include "game/templates/QuadraticLerp.h"

engine::vec3 QuadraticLerp::Lerp(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d, float u, float v) {
  u = engine::Math::Clamp01(u);
  v = engine::Math::Clamp01(v);
  const engine::vec3 p = a + (b - a) * u;
  // Runs from d to c so that u goes the same way as on the edge from a to b.
  const engine::vec3 q = d + (c - d) * u;
  return p + (q - p) * v;
}
