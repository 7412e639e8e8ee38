#pragma once

// The engine's own float maths: sine, cosine, tangent, their inverses, exponentials,
// logarithms and powers, giving the same bits on every platform and compiler.
//
// Races are replayed from their input, so the simulation has to compute the same bits
// on the desktop (glibc) and in the browser (emscripten's musl). Those C libraries
// differ in the last bit of sinf, cosf, atan2f, powf and the rest, and glibc picks
// other code paths again on processors with FMA. These functions replace them: each
// works in double precision with plain IEEE operations (no fused multiply-add, which
// the build turns off) and rounds once to float, so the result is the correctly rounded
// one for all but a rare handful of arguments, and the same everywhere.
//
// The executable also takes over the C library's names for them (sinf, cosf, sincosf,
// tanf, asinf, acosf, atanf, atan2f, expf, exp2f, logf, log2f, log10f, powf; see
// LibmOverrides.cpp), so std::sin on floats, GLM and Bullet all reach these.
//
// They keep the C library's contract: odd functions are exactly odd (sin(-x) ==
// -sin(x)), NaN in gives NaN out, and the special values of C's Annex F (atan2 of
// zeros and infinities, pow's zeros, ones and infinities). Exactly like a correctly
// rounded library, Pow(x, 2) is x * x, Pow(x, 1) is x, Pow(x, -1) is 1 / x,
// Pow(x, 0.5) is the square root, Pow(2, y) is Exp2(y), and Exp2 of a whole number is
// exact: compilers rewrite those calls on their own, and the rewritten and the called
// forms must agree.
namespace engine::Math {

float Sin(float radians);
float Cos(float radians);
// Sine and cosine together, each the same as Sin and Cos.
void SinCos(float radians, float& sine, float& cosine);
float Tan(float radians);
// Inverses, in radians: Asin and Atan in -pi/2..pi/2, Acos in 0..pi, NaN outside -1..1.
float Asin(float x);
float Acos(float x);
float Atan(float x);
// Angle of the point (x, y) from the +x axis, radians in -pi..pi.
float Atan2(float y, float x);
// e^x, 2^x, natural, base 2 and base 10 logarithms (NaN below 0, -infinity at 0).
float Exp(float x);
float Exp2(float x);
float Log(float x);
float Log2(float x);
float Log10(float x);
// base^exponent with C's special cases (NaN for a negative base and a fractional exponent).
float Pow(float base, float exponent);

}  // namespace engine::Math
