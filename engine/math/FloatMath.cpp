#include "engine/math/FloatMath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Every function works on the argument's magnitude in double precision and rounds once
// to float at the end: double gives about 29 bits beyond float's, so the one rounding
// is the correct one unless the exact result lies within about 2^-50 of a halfway point.
// The polynomials are the Taylor series of each kernel on its reduced interval, taken
// far enough that the truncation stays below double's own rounding.
namespace engine::Math {
namespace {

constexpr double Pi = 0x1.921fb54442d18p+1;
constexpr double HalfPi = 0x1.921fb54442d18p+0;
constexpr double QuarterPi = 0x1.921fb54442d18p-1;
constexpr double ThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts: the first two have 33 significant bits, so k times either is
// exact for the k below 2^20 that angles under ModerateAngle give.
constexpr double HalfPi1 = 0x1.921fb54400000p+0;
constexpr double HalfPi2 = 0x1.0b4611a600000p-34;
constexpr double HalfPi3 = 0x1.3198a2e037073p-69;
constexpr double ModerateAngle = 0x1p19;
// The bits of 2/pi after the binary point, behind two zero words so that a window of
// them may start a little before the point.
constexpr std::uint32_t TwoOverPiBits[] = {0,          0,          0xA2F9836E, 0x4E441529, 0xFC2757D1,
                                           0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
                                           0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C};
constexpr int TwoOverPiPadding = 64;

constexpr double Ln2 = 0x1.62e42fefa39efp-1;
// ln 2 in two parts; the first has 32 significant bits, so k times it is exact.
constexpr double Ln2Hi = 0x1.62e42fee00000p-1;
constexpr double Ln2Lo = 0x1.a39ef35793c76p-33;
constexpr double InvLn2 = 0x1.71547652b82fep+0;
constexpr double InvLn10 = 0x1.bcb7b1526e50ep-2;
constexpr double Sqrt1_2 = 0x1.6a09e667f3bcdp-1;
// atan(k / 8) for k = 0..8.
constexpr double AtanEighths[] = {0.0,
                                  0x1.fd5ba9aac2f6ep-4,
                                  0x1.f5b75f92c80ddp-3,
                                  0x1.6f61941e4def1p-2,
                                  0x1.dac670561bb4fp-2,
                                  0x1.1e00babdefeb4p-1,
                                  0x1.4978fa3269ee1p-1,
                                  0x1.700a7c5784634p-1,
                                  0x1.921fb54442d18p-1};

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Helpers without library calls (the C library's floor, ldexp and frexp are calls on
// x86-64 and show in the cost of every function here); all exact.

// The largest whole number at or below x, for |x| < 2^62.
double Floor(double x) {
  const auto whole = static_cast<std::int64_t>(x);
  const double truncated = static_cast<double>(whole);
  return truncated > x ? truncated - 1.0 : truncated;
}

// 2^k for a k in double's normal range (-1022..1023).
double PowerOfTwo(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double result = 0.0;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

// c[0] + z (c[1] + z (c[2] + ...)).
template <std::size_t N>
double Horner(const double (&c)[N], double z) {
  double p = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) p = c[i] + z * p;
  return p;
}

// Taylor coefficients: 1/n! with alternating signs for sine (n = 3, 5, .. 17) and
// cosine (n = 2, 4, .. 18), 1/n! for e^r (n = 2 .. 13), (-1)^k / (2k + 1) for atan
// (to 1/15) and 2 / (2k + 1) for 2 atanh (to 2/21).
constexpr double SinTaylor[] = {-0x1.5555555555555p-3,  0x1.1111111111111p-7,   -0x1.a01a01a01a01ap-13,
                                0x1.71de3a556c734p-19,  -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
                                -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49};
constexpr double CosTaylor[] = {-0x1p-1,
                                0x1.5555555555555p-5,
                                -0x1.6c16c16c16c17p-10,
                                0x1.a01a01a01a01ap-16,
                                -0x1.27e4fb7789f5cp-22,
                                0x1.1eed8eff8d898p-29,
                                -0x1.93974a8c07c9dp-37,
                                0x1.ae7f3e733b81fp-45,
                                -0x1.6827863b97d97p-53};
constexpr double ExpTaylor[] = {0x1p-1,
                                0x1.5555555555555p-3,
                                0x1.5555555555555p-5,
                                0x1.1111111111111p-7,
                                0x1.6c16c16c16c17p-10,
                                0x1.a01a01a01a01ap-13,
                                0x1.a01a01a01a01ap-16,
                                0x1.71de3a556c734p-19,
                                0x1.27e4fb7789f5cp-22,
                                0x1.ae64567f544e4p-26,
                                0x1.1eed8eff8d898p-29,
                                0x1.6124613a86d09p-33};
constexpr double AtanTaylor[] = {-0x1.5555555555555p-2, 0x1.999999999999ap-3,  -0x1.2492492492492p-3,
                                 0x1.c71c71c71c71cp-4,  -0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4,
                                 -0x1.1111111111111p-4};
constexpr double AtanhTaylor[] = {
    0x1.5555555555555p-1, 0x1.999999999999ap-2, 0x1.2492492492492p-2, 0x1.c71c71c71c71cp-3, 0x1.745d1745d1746p-3,
    0x1.3b13b13b13b14p-3, 0x1.1111111111111p-3, 0x1.e1e1e1e1e1e1ep-4, 0x1.af286bca1af28p-4, 0x1.8618618618618p-4};

// sin r for |r| <= pi/4 + a little: Taylor series to r^17 (truncation below 2^-62).
double SinKernel(double r) {
  const double z = r * r;
  return r + r * z * Horner(SinTaylor, z);
}

// cos r for |r| <= pi/4 + a little: Taylor series to r^18.
double CosKernel(double r) {
  return 1.0 + r * r * Horner(CosTaylor, r * r);
}

// e^r for |r| <= ln(2) / 2 + a little: Taylor series to r^13.
double ExpKernel(double r) {
  return 1.0 + r + r * r * Horner(ExpTaylor, r);
}

// atan a for 0 <= a <= 1: atan(k/8) from the table plus the series of the rest,
// atan u = atan((a - c) / (1 + a c)) with |u| <= 1/16, to u^15.
double AtanUnit(double a) {
  const double k = Floor(a * 8.0 + 0.5);
  const double c = k * 0.125;
  const double u = (a - c) / (1.0 + a * c);
  return AtanEighths[static_cast<int>(k)] + (u + u * (u * u) * Horner(AtanTaylor, u * u));
}

// atan a for a >= 0, infinity included.
double AtanPositive(double a) {
  return a > 1.0 ? HalfPi - AtanUnit(1.0 / a) : AtanUnit(a);
}

// Natural logarithm of a positive finite double as e ln 2 + ln m, m in [sqrt(1/2), sqrt(2)):
// ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172, series to s^21.
void LogParts(double d, int& e, double& logM) {
  // d = m 2^e with m in [0.5, 1): d is a normal double (it comes from a float).
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  e = static_cast<int>((bits >> 52) & 0x7ff) - 1022;
  bits = (bits & ~(std::uint64_t{0x7ff} << 52)) | (std::uint64_t{1022} << 52);
  double m = 0.0;
  std::memcpy(&m, &bits, sizeof m);
  if (m < Sqrt1_2) {
    m *= 2.0;
    --e;
  }
  const double f = m - 1.0;
  const double s = f / (2.0 + f);
  const double z = s * s;
  logM = 2.0 * s + s * z * Horner(AtanhTaylor, z);
}

double LogDouble(double d) {
  int e = 0;
  double logM = 0.0;
  LogParts(d, e, logM);
  return e * Ln2 + logM;
}

// e^d for -160 <= d <= 100: d = k ln 2 + r.
double ExpDouble(double d) {
  const double k = Floor(d * InvLn2 + 0.5);
  const double r = (d - k * Ln2Hi) - k * Ln2Lo;
  return ExpKernel(r) * PowerOfTwo(static_cast<int>(k));
}

// An angle's magnitude in quadrants: returns r in about -pi/4..pi/4 and sets the
// quadrant q (0..3) so that the angle is q pi/2 + r, modulo 2 pi.
double ReduceLarge(float magnitude, int& quadrant);

double Reduce(float magnitude, int& quadrant) {
  const double a = magnitude;
  if (a <= QuarterPi) {
    quadrant = 0;
    return a;
  }
  if (a >= ModerateAngle) return ReduceLarge(magnitude, quadrant);
  const double k = Floor(a * TwoOverPi + 0.5);
  quadrant = static_cast<int>(k) & 3;
  return ((a - k * HalfPi1) - k * HalfPi2) - k * HalfPi3;
}

// Payne and Hanek's reduction for angles of 2^19 and more: the float is M 2^E with a
// 24-bit integer M, and only the bits of 2/pi from 2^-(E-1) on matter for M 2^E 2/pi
// modulo 4; 128 of them give the quadrant and 126 bits of the fraction.
double ReduceLarge(float magnitude, int& quadrant) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const std::uint64_t mantissa = (bits & 0x7fffffu) | 0x800000u;
  const int exponent = static_cast<int>(bits >> 23) - 127 - 23;
  // The window of bits b[E-1] .. b[E+126] of 2/pi, as four words, most significant first.
  const int start = exponent - 2 + TwoOverPiPadding;
  std::uint32_t window[4] = {};
  for (int j = 0; j < 4; ++j) {
    const int offset = start + 32 * j;
    const int word = offset / 32;
    const int shift = offset % 32;
    const std::uint64_t pair = (static_cast<std::uint64_t>(TwoOverPiBits[word]) << 32) | TwoOverPiBits[word + 1];
    window[j] = static_cast<std::uint32_t>(pair >> (32 - shift));
  }
  // M times the window, modulo 2^128: the angle in quadrants times 2^126, modulo 4.
  std::uint32_t product[4] = {};
  std::uint64_t carry = 0;
  for (int j = 3; j >= 0; --j) {
    const std::uint64_t t = mantissa * window[j] + carry;
    product[j] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  quadrant = static_cast<int>(product[0] >> 30);
  std::uint64_t high = (static_cast<std::uint64_t>(product[0] & 0x3fffffffu) << 32) | product[1];
  std::uint64_t low = (static_cast<std::uint64_t>(product[2]) << 32) | product[3];
  double sign = 1.0;
  if (high >> 61) {
    // The fraction is at least a half: round to the next quadrant, the rest is negative.
    quadrant = (quadrant + 1) & 3;
    sign = -1.0;
    high = (std::uint64_t{1} << 62) - high - (low != 0 ? 1 : 0);
    low = ~low + 1;
  }
  const double fraction = static_cast<double>(high) * PowerOfTwo(-62) + static_cast<double>(low) * PowerOfTwo(-126);
  return sign * fraction * HalfPi;
}

float Odd(float x, double magnitudeResult) {
  const float result = static_cast<float>(magnitudeResult);
  return std::signbit(x) ? -result : result;
}

}  // namespace

float Sin(float radians) {
  if (!std::isfinite(radians)) return radians - radians;
  int quadrant = 0;
  const double r = Reduce(std::fabs(radians), quadrant);
  const double s = (quadrant & 1) ? CosKernel(r) : SinKernel(r);
  return Odd(radians, quadrant & 2 ? -s : s);
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return radians - radians;
  int quadrant = 0;
  const double r = Reduce(std::fabs(radians), quadrant);
  const double c = (quadrant & 1) ? SinKernel(r) : CosKernel(r);
  return static_cast<float>(quadrant == 1 || quadrant == 2 ? -c : c);
}

void SinCos(float radians, float& sine, float& cosine) {
  sine = Sin(radians);
  cosine = Cos(radians);
}

float Tan(float radians) {
  if (!std::isfinite(radians)) return radians - radians;
  int quadrant = 0;
  const double r = Reduce(std::fabs(radians), quadrant);
  const double t = (quadrant & 1) ? -CosKernel(r) / SinKernel(r) : SinKernel(r) / CosKernel(r);
  return Odd(radians, t);
}

float Asin(float x) {
  if (std::isnan(x)) return x + x;
  const double a = std::fabs(x);
  if (a > 1.0) return NaN;
  // (1 - a)(1 + a) is exact for a float a, unlike 1 - a^2 near 1.
  const double c = std::sqrt((1.0 - a) * (1.0 + a));
  return Odd(x, AtanPositive(a / c));
}

float Acos(float x) {
  if (std::isnan(x)) return x + x;
  const double a = std::fabs(x);
  if (a > 1.0) return NaN;
  const double s = std::sqrt((1.0 - a) * (1.0 + a));
  const double angle = AtanPositive(s / a);
  return static_cast<float>(x < 0.0f ? Pi - angle : angle);
}

float Atan(float x) {
  if (std::isnan(x)) return x + x;
  return Odd(x, AtanPositive(std::fabs(x)));
}

float Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ay = std::fabs(y);
  const double ax = std::fabs(x);
  double angle = 0.0;
  if (ay == 0.0) {
    angle = 0.0;
  } else if (std::isinf(ax) && std::isinf(ay)) {
    angle = QuarterPi;
  } else if (ax == 0.0 || std::isinf(ay)) {
    angle = HalfPi;
  } else if (!std::isinf(ax)) {
    angle = AtanPositive(ay / ax);
  }
  if (std::signbit(x)) angle = std::isinf(ax) && std::isinf(ay) ? ThreeQuarterPi : Pi - angle;
  return Odd(y, angle);
}

float Exp(float x) {
  if (std::isnan(x)) return x + x;
  if (x > 89.0f) return Infinity;
  if (x < -104.0f) return 0.0f;
  return static_cast<float>(ExpDouble(x));
}

float Exp2(float x) {
  if (std::isnan(x)) return x + x;
  if (x >= 128.0f) return Infinity;
  if (x < -151.0f) return 0.0f;
  // x - k is exact, so a whole x gives the exact power of two.
  const double k = Floor(static_cast<double>(x) + 0.5);
  const double r = static_cast<double>(x) - k;
  return static_cast<float>((r == 0.0 ? 1.0 : ExpKernel(r * Ln2)) * PowerOfTwo(static_cast<int>(k)));
}

float Log(float x) {
  if (std::isnan(x)) return x + x;
  if (x < 0.0f) return NaN;
  if (x == 0.0f) return -Infinity;
  if (std::isinf(x)) return x;
  return static_cast<float>(LogDouble(x));
}

float Log2(float x) {
  if (std::isnan(x)) return x + x;
  if (x < 0.0f) return NaN;
  if (x == 0.0f) return -Infinity;
  if (std::isinf(x)) return x;
  int e = 0;
  double logM = 0.0;
  LogParts(x, e, logM);
  return static_cast<float>(e + logM * InvLn2);
}

float Log10(float x) {
  if (std::isnan(x)) return x + x;
  if (x < 0.0f) return NaN;
  if (x == 0.0f) return -Infinity;
  if (std::isinf(x)) return x;
  return static_cast<float>(LogDouble(x) * InvLn10);
}

float Pow(float base, float exponent) {
  if (exponent == 0.0f || base == 1.0f) return 1.0f;
  if (base == 2.0f) return Exp2(exponent);
  if (std::isnan(base) || std::isnan(exponent)) return base + exponent;
  if (exponent == 1.0f) return base;
  if (exponent == 2.0f) return base * base;
  if (exponent == -1.0f) return 1.0f / base;
  if (exponent == 0.5f) return base == -Infinity ? Infinity : std::fabs(std::sqrt(base));
  const float magnitude = std::fabs(base);
  if (std::isinf(exponent)) {
    if (magnitude == 1.0f) return 1.0f;
    return (magnitude < 1.0f) == (exponent < 0.0f) ? Infinity : 0.0f;
  }
  // Floats of 2^24 and more are all even whole numbers.
  const bool large = std::fabs(exponent) >= 0x1p24f;
  const bool whole = large || static_cast<float>(static_cast<std::int32_t>(exponent)) == exponent;
  const bool odd = !large && whole && (static_cast<std::int32_t>(exponent) & 1) != 0;
  if (base == 0.0f) {
    if (exponent < 0.0f) return odd ? std::copysign(Infinity, base) : Infinity;
    return odd ? base : 0.0f;
  }
  if (std::isinf(base)) {
    const float result = exponent < 0.0f ? 0.0f : Infinity;
    return odd && base < 0.0f ? -result : result;
  }
  if (base < 0.0f && !whole) return NaN;
  const double power = static_cast<double>(exponent) * LogDouble(magnitude);
  float result = 0.0f;
  if (power > 100.0) {
    result = Infinity;
  } else if (power >= -160.0) {
    result = static_cast<float>(ExpDouble(power));
  }
  return odd && base < 0.0f ? -result : result;
}

}  // namespace engine::Math
