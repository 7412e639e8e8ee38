#include "game/penguin/QuaternionUtil.h"

engine::quat QuaternionUtil::ShortestRotation(engine::quat to, engine::quat from) {
  const float dot = to.x * from.x + to.y * from.y + to.z * from.z + to.w * from.w;
  if (dot < 0.0f) from = engine::quat(-from.w, -from.x, -from.y, -from.z);
  // to * conjugate(from), written out so the product is the Hamilton product of the
  // two as given, whatever the library's operator conventions.
  const engine::quat a = to;
  const engine::quat b(from.w, -from.x, -from.y, -from.z);
  engine::quat r;
  r.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
  r.y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
  r.z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
  r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
  return r;
}
