/*
 * Holds the engine's single-precision maths to the correctly rounded result. One repeatable
 * argument list feeds the sweeps: one-argument functions run through a table that pairs each with
 * a double reference and a range, two-argument functions take the list in pairs. Other tests check
 * identities, special values such as signed zeros and infinities, and that the C library's names
 * lead to the engine's code in the whole process.
 */
#include "engine/math/FloatMath.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace Math = engine::Math;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265f;

// Comparing bit patterns tells 0 from -0 and lets a NaN match the same NaN, and == does neither.
// memcpy reads the bytes without breaking the aliasing rules.
std::uint32_t Bits(float x) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Floats spread over every binade from 2^-30 to 2^40 (both signs), plus whole numbers
// and the points near multiples of pi/2 where reduction loses the most.
std::vector<float> Arguments() {
  std::vector<float> values;
  std::uint32_t state = 12345u;
  for (int i = 0; i < 140000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, so this generator gives the same arguments on every
    // run.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits become a fraction, which puts unit between 1 and 2.
    const float unit = 1.0f + static_cast<float>(state >> 8) * 0x1p-24f;
    // The exponent cycles from -30 to 39, with 2000 values for each, and ldexp applies it without
    // rounding.
    values.push_back(std::ldexp(unit, i % 70 - 30) * (i % 2 ? -1.0f : 1.0f));
  }
  for (int k = -2000; k <= 2000; ++k) {
    values.push_back(static_cast<float>(k));
    // The product is formed in double and then rounded to float; the neighbours pushed below cover
    // both sides of it.
    const float near = static_cast<float>(k * 1.5707963267948966);
    values.push_back(near);
    values.push_back(std::nextafter(near, kInf));
    values.push_back(std::nextafter(near, -kInf));
  }
  values.push_back(0.0f);
  values.push_back(-0.0f);
  values.push_back(std::numeric_limits<float>::max());
  values.push_back(std::numeric_limits<float>::denorm_min());
  return values;
}

struct Function {
  const char* name;
  float (*ours)(float);
  double (*reference)(double);
  // Inclusive. Arguments outside are skipped, such as 2 for asin, which is swept from -1 to 1.
  float low, high;
};

class FloatMathAccuracy : public testing::TestWithParam<Function> {};

// The reference is the C library's double function rounded to float: the correctly
// rounded float for all but a few arguments. Ours may differ by one unit in the last
// place only where the exact value lies next to a halfway point: very rarely.
TEST_P(FloatMathAccuracy, MatchesTheCorrectlyRoundedResultAlmostAlways) {
  const Function& f = GetParam();
  int differing = 0;
  int checked = 0;
  for (float x : Arguments()) {
    if (x < f.low || x > f.high) continue;
    ++checked;
    const float ours = f.ours(x);
    const float expected = static_cast<float>(f.reference(x));
    if (Bits(ours) == Bits(expected)) continue;
    ++differing;
    // nextafter gives the float directly above or below, so a result two units off fails at once,
    // however rare it is.
    ASSERT_TRUE(std::nextafter(expected, kInf) == ours || std::nextafter(expected, -kInf) == ours)
        << f.name << "(" << x << ") = " << ours << ", expected " << expected;
  }
  // Without this, a range that skipped nearly the whole list would pass with almost nothing
  // tested.
  EXPECT_GT(checked, 10000);
  // The whole list holds 140000 + 4001 * 4 + 4 = 156008 arguments, so a function swept over all of
  // it may differ 156008 / 100000 + 1 = 2 times. Below 100000 arguments the integer division gives
  // 0 and one difference is allowed.
  EXPECT_LE(differing, checked / 100000 + 1) << f.name << ": " << differing << " of " << checked;
}

double Exp2Double(double x) {
  return std::exp2(x);
}

// The exp and exp2 ranges run past both ends of float, so overflow and underflow are swept too:
// exp(90) is about 1.2e39, above the largest float of about 3.4e38, and exp(-110) rounds to 0.
INSTANTIATE_TEST_SUITE_P(
    Functions, FloatMathAccuracy,
    testing::Values(Function{"sin", Math::Sin, [](double x) { return std::sin(x); }, -kInf, kInf},
                    Function{"cos", Math::Cos, [](double x) { return std::cos(x); }, -kInf, kInf},
                    Function{"tan", Math::Tan, [](double x) { return std::tan(x); }, -kInf, kInf},
                    Function{"asin", Math::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
                    Function{"acos", Math::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
                    Function{"atan", Math::Atan, [](double x) { return std::atan(x); }, -kInf, kInf},
                    Function{"exp", Math::Exp, [](double x) { return std::exp(x); }, -110.0f, 90.0f},
                    Function{"exp2", Math::Exp2, Exp2Double, -160.0f, 130.0f},
                    Function{"log", Math::Log, [](double x) { return std::log(x); }, 0.0f, kInf},
                    Function{"log2", Math::Log2, [](double x) { return std::log2(x); }, 0.0f, kInf},
                    Function{"log10", Math::Log10, [](double x) { return std::log10(x); }, 0.0f, kInf}),
    [](const testing::TestParamInfo<Function>& info) { return std::string(info.param.name); });

TEST(FloatMath, TwoArgumentFunctionsMatchTheCorrectlyRoundedResultAlmostAlways) {
  const std::vector<float> values = Arguments();
  int differing = 0;
  int checked = 0;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    const float y = values[i];
    const float x = values[i + 1];
    // Pow takes |x| because a negative base with a fractional exponent gives NaN. Scaling y by
    // 2^-20 keeps more of the powers within float range, and the reference scales it in float as
    // well, so both sides see the same exponent.
    const float pairs[][2] = {{Math::Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))},
                              {Math::Pow(std::fabs(x), y * 0x1p-20f),
                               static_cast<float>(std::pow(std::fabs(double{x}), double{y * 0x1p-20f}))}};
    for (const auto& pair : pairs) {
      ++checked;
      if (Bits(pair[0]) == Bits(pair[1])) continue;
      ++differing;
      ASSERT_TRUE(std::nextafter(pair[1], kInf) == pair[0] || std::nextafter(pair[1], -kInf) == pair[0])
          << "atan2/pow of " << y << ", " << x << ": " << pair[0] << " for " << pair[1];
    }
  }
  EXPECT_LE(differing, checked / 100000 + 1) << differing << " of " << checked;
}

// Compilers rewrite some calls into other calls or plain arithmetic (sin(-x) into
// -sin(x), pow(x, 2) into x * x, pow(2, y) into exp2(y), exp2 of an integer into
// ldexp); the two forms must give the same bits or builds would disagree.
TEST(FloatMath, KeepsTheIdentitiesCompilersRewriteBy) {
  for (float x : Arguments()) {
    SCOPED_TRACE(x);
    ASSERT_EQ(Bits(Math::Sin(-x)), Bits(-Math::Sin(x)));
    ASSERT_EQ(Bits(Math::Cos(-x)), Bits(Math::Cos(x)));
    ASSERT_EQ(Bits(Math::Tan(-x)), Bits(-Math::Tan(x)));
    ASSERT_EQ(Bits(Math::Atan(-x)), Bits(-Math::Atan(x)));
    ASSERT_EQ(Bits(Math::Pow(x, 2.0f)), Bits(x * x));
    ASSERT_EQ(Bits(Math::Pow(x, 1.0f)), Bits(x));
    ASSERT_EQ(Bits(Math::Pow(x, -1.0f)), Bits(1.0f / x));
    ASSERT_EQ(Bits(Math::Pow(-x, 4.0f)), Bits(Math::Pow(x, 4.0f)));
    // This lets -0 in, whose square root is -0 while pow gives 0, so the sign is dropped with
    // fabs.
    if (!(x < 0.0f)) {
      ASSERT_EQ(Bits(Math::Pow(x, 0.5f)), Bits(std::fabs(std::sqrt(x))));
    }
    // Float's own exponents end at -149 and just below 128, so this limit still covers overflow
    // and underflow.
    if (std::fabs(x) < 200.0f) {
      ASSERT_EQ(Bits(Math::Pow(2.0f, x)), Bits(Math::Exp2(x)));
    }
    float sine = 0.0f;
    float cosine = 0.0f;
    // A compiler may also merge a sine and a cosine of one argument into a single call, so the
    // joint form must match the separate ones.
    Math::SinCos(x, sine, cosine);
    ASSERT_EQ(Bits(sine), Bits(Math::Sin(x)));
    ASSERT_EQ(Bits(cosine), Bits(Math::Cos(x)));
  }
  // Covers the subnormal powers down to 2^-149, zero below them, and infinity from 2^128 up.
  for (int k = -160; k <= 130; ++k) EXPECT_EQ(Bits(Math::Exp2(static_cast<float>(k))), Bits(std::ldexp(1.0f, k)));
  // For -0 and -infinity pow(x, 0.5) and sqrt(x) part: sqrt gives -0 and NaN, pow gives 0 and
  // infinity.
  EXPECT_EQ(Bits(Math::Pow(-0.0f, 0.5f)), Bits(0.0f));
  EXPECT_EQ(Math::Pow(-kInf, 0.5f), kInf);
}

// C's special values (Annex F) for the two-argument functions.
TEST(FloatMath, GivesTheCLibrarysSpecialValues) {
  struct Case {
    float y, x, atan2;
  };
  // The sign of a zero chooses the side of the cut: atan2(0, -0) is pi and atan2(-0, -0) is -pi,
  // which is why bits are compared.
  const Case atan2Cases[] = {
      {0.0f, 0.0f, 0.0f},    {-0.0f, 0.0f, -0.0f},         {0.0f, -0.0f, kPi},       {-0.0f, -0.0f, -kPi},
      {0.0f, -1.0f, kPi},    {1.0f, 0.0f, kPi / 2},        {-1.0f, -0.0f, -kPi / 2}, {1.0f, kInf, 0.0f},
      {1.0f, -kInf, kPi},    {kInf, 1.0f, kPi / 2},        {kInf, kInf, kPi / 4},    {-kInf, -kInf, -3 * kPi / 4},
      {1.0f, 1.0f, kPi / 4}, {-1.0f, -1.0f, -3 * kPi / 4},
  };
  for (const Case& c : atan2Cases)
    EXPECT_EQ(Bits(Math::Atan2(c.y, c.x)), Bits(c.atan2)) << "atan2(" << c.y << ", " << c.x << ")";
  EXPECT_TRUE(std::isnan(Math::Atan2(std::nanf(""), 1.0f)));

  struct PowCase {
    float base, exponent, result;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN still gives 1 when the exponent is 0 or the base is 1. Only an odd whole exponent keeps
  // a negative base's sign: -0 to the -3 is -infinity, to the -2 infinity. The same holds on
  // underflow, so -10 to the -51 ends at -0.
  const PowCase powCases[] = {
      {nan, 0.0f, 1.0f},     {1.0f, nan, 1.0f},     {-1.0f, kInf, 1.0f},     {0.5f, kInf, 0.0f},
      {0.5f, -kInf, kInf},   {3.0f, kInf, kInf},    {3.0f, -kInf, 0.0f},     {0.0f, -3.0f, kInf},
      {-0.0f, -3.0f, -kInf}, {-0.0f, -2.0f, kInf},  {-0.0f, 3.0f, -0.0f},    {-0.0f, 2.5f, 0.0f},
      {-kInf, 3.0f, -kInf},  {-kInf, -3.0f, -0.0f}, {-kInf, 2.5f, kInf},     {kInf, -2.5f, 0.0f},
      {-2.0f, 3.0f, -8.0f},  {-3.0f, 4.0f, 81.0f},  {10.0f, 3.0f, 1000.0f},  {4.0f, -0.5f, 0.5f},
      {10.0f, 40.0f, kInf},  {10.0f, -50.0f, 0.0f}, {-10.0f, -51.0f, -0.0f},
  };
  for (const PowCase& c : powCases)
    EXPECT_EQ(Bits(Math::Pow(c.base, c.exponent)), Bits(c.result)) << "pow(" << c.base << ", " << c.exponent << ")";
  EXPECT_TRUE(std::isnan(Math::Pow(-2.0f, 0.5f)));
  EXPECT_TRUE(std::isnan(Math::Pow(-2.0f, 1.5f)));

  EXPECT_TRUE(std::isnan(Math::Sin(kInf)));
  EXPECT_TRUE(std::isnan(Math::Acos(1.5f)));
  EXPECT_EQ(Math::Log(0.0f), -kInf);
  EXPECT_TRUE(std::isnan(Math::Log(-1.0f)));
  EXPECT_EQ(Math::Exp(-kInf), 0.0f);
  EXPECT_EQ(Math::Exp(kInf), kInf);
  EXPECT_EQ(Math::Exp2(-kInf), 0.0f);
}

// The whole process, shared libraries such as Bullet included, reaches the engine's
// maths through the C library's names.
TEST(FloatMath, TakesOverTheCLibrarysNamesForTheWholeProcess) {
  const char* names[] = {"sinf",   "cosf", "sincosf", "tanf", "asinf", "acosf",  "atanf",
                         "atan2f", "expf", "exp2f",   "logf", "log2f", "log10f", "powf"};
  for (const char* name : names) {
    // RTLD_DEFAULT searches in the dynamic linker's global order, so it finds the definition that
    // other libraries normally bind to.
    void* found = dlsym(RTLD_DEFAULT, name);
    ASSERT_NE(found, nullptr) << name;
    Dl_info info{};
    // dladdr names the binary that holds the address; "libm" in its path would mean the C
    // library's version was found.
    ASSERT_NE(dladdr(found, &info), 0) << name;
    EXPECT_EQ(std::string(info.dli_fname).find("libm"), std::string::npos)
        << name << " resolves to " << info.dli_fname << ", not to the engine's maths";
  }
  using Unary = float (*)(float);
  // Where the symbol lives does not show what it computes, so sinf is also called through the
  // found address and compared with Sin.
  const Unary sine = reinterpret_cast<Unary>(dlsym(RTLD_DEFAULT, "sinf"));
  ASSERT_NE(sine, nullptr);
  for (float x : {0.5f, 1.0e6f, -3.0f, 123456.789f}) EXPECT_EQ(Bits(sine(x)), Bits(Math::Sin(x)));
}

}  // namespace
