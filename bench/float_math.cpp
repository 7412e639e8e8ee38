// The engine's float maths (engine/math/FloatMath.h) against the C library's, which the
// executable no longer calls: glibc's are reached here by opening libm directly.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <vector>

#include "engine/math/FloatMath.h"

namespace {

using Unary = float (*)(float);
using Binary = float (*)(float, float);

// libm is loaded already (the C++ library needs it); this only takes another reference.
template <typename F>
F LibmFunction(const char* name) {
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
  return libm ? reinterpret_cast<F>(dlsym(libm, name)) : nullptr;
}

// Angles and values as the simulation sees them: a few radians either way, and some
// larger angles from accumulated turns.
std::vector<float> Arguments(float scale) {
  std::vector<float> values(1024);
  std::uint32_t state = 99u;
  for (float& v : values) {
    state = state * 1664525u + 1013904223u;
    v = (static_cast<float>(state >> 8) * 0x1p-24f * 2.0f - 1.0f) * scale;
  }
  return values;
}

void RunUnary(benchmark::State& state, Unary f, float scale) {
  if (!f) {
    state.SkipWithError("libm not found");
    return;
  }
  const std::vector<float> values = Arguments(scale);
  float sum = 0.0f;
  for (auto _ : state) {
    for (float v : values) sum += f(v);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void RunBinary(benchmark::State& state, Binary f, float scaleA, float offsetA) {
  if (!f) {
    state.SkipWithError("libm not found");
    return;
  }
  const std::vector<float> a = Arguments(scaleA);
  const std::vector<float> b = Arguments(1.0f);
  float sum = 0.0f;
  for (auto _ : state) {
    for (std::size_t i = 0; i < a.size(); ++i) sum += f(a[i] + offsetA, b[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(a.size()));
}

void BM_SinEngine(benchmark::State& state) {
  RunUnary(state, engine::Math::Sin, 4.0f);
}
void BM_SinLibm(benchmark::State& state) {
  RunUnary(state, LibmFunction<Unary>("sinf"), 4.0f);
}
void BM_CosEngine(benchmark::State& state) {
  RunUnary(state, engine::Math::Cos, 4.0f);
}
void BM_CosLibm(benchmark::State& state) {
  RunUnary(state, LibmFunction<Unary>("cosf"), 4.0f);
}
void BM_AcosEngine(benchmark::State& state) {
  RunUnary(state, engine::Math::Acos, 1.0f);
}
void BM_AcosLibm(benchmark::State& state) {
  RunUnary(state, LibmFunction<Unary>("acosf"), 1.0f);
}
void BM_Atan2Engine(benchmark::State& state) {
  RunBinary(state, engine::Math::Atan2, 1.0f, 0.0f);
}
void BM_Atan2Libm(benchmark::State& state) {
  RunBinary(state, LibmFunction<Binary>("atan2f"), 1.0f, 0.0f);
}
void BM_PowEngine(benchmark::State& state) {
  RunBinary(state, engine::Math::Pow, 0.4f, 0.5f);
}
void BM_PowLibm(benchmark::State& state) {
  RunBinary(state, LibmFunction<Binary>("powf"), 0.4f, 0.5f);
}

BENCHMARK(BM_SinEngine);
BENCHMARK(BM_SinLibm);
BENCHMARK(BM_CosEngine);
BENCHMARK(BM_CosLibm);
BENCHMARK(BM_AcosEngine);
BENCHMARK(BM_AcosLibm);
BENCHMARK(BM_Atan2Engine);
BENCHMARK(BM_Atan2Libm);
BENCHMARK(BM_PowEngine);
BENCHMARK(BM_PowLibm);

}  // namespace

BENCHMARK_MAIN();
