// The C library's float maths, taken over by the engine's own (FloatMath.h), so that
// every caller in the executable gets the same bits on every platform: our code's
// std::sin and std::atan2 on floats, GLM's quaternion helpers, and Bullet, whose
// btSin, btCos, btAcos, btAtan2 and btPow call these names every step (the rigid
// bodies' integration turns angular velocity into rotation with sinf and cosf, the
// damping is powf).
//
// How the names are taken over:
// - Desktop: an executable's own definition of a function comes before the shared C
//   library's for the whole process, so Debian's shared Bullet, built elsewhere, calls
//   these too (the linker exports them because the Bullet libraries refer to them).
// - Browser: everything is linked statically and the C library's archive member for a
//   name is only pulled in while the name is undefined; ours come first.
// The engine's link options name sinf as undefined from the start (engine/CMakeLists.txt),
// so this file is linked into every executable that uses the engine, even one whose
// own code calls none of them.
//
// Only the float functions are covered; nothing on the simulation path uses the double
// ones. sqrtf and fmodf need no cover: IEEE defines them exactly and every library
// gives the exact result.
//
// This file includes no C library header on purpose: those declare these names with
// library-specific noexcept and throw() markings, which would clash with ours.
#include "engine/math/FloatMath.h"

extern "C" {

float sinf(float x) {
  return engine::Math::Sin(x);
}
float cosf(float x) {
  return engine::Math::Cos(x);
}
void sincosf(float x, float* sine, float* cosine) {
  engine::Math::SinCos(x, *sine, *cosine);
}
float tanf(float x) {
  return engine::Math::Tan(x);
}
float asinf(float x) {
  return engine::Math::Asin(x);
}
float acosf(float x) {
  return engine::Math::Acos(x);
}
float atanf(float x) {
  return engine::Math::Atan(x);
}
float atan2f(float y, float x) {
  return engine::Math::Atan2(y, x);
}
float expf(float x) {
  return engine::Math::Exp(x);
}
float exp2f(float x) {
  return engine::Math::Exp2(x);
}
float logf(float x) {
  return engine::Math::Log(x);
}
float log2f(float x) {
  return engine::Math::Log2(x);
}
float log10f(float x) {
  return engine::Math::Log10(x);
}
float powf(float base, float exponent) {
  return engine::Math::Pow(base, exponent);
}
}
