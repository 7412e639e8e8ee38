#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"

namespace {

// A 100-point winding downhill road, about 1,000 units long.
engine::Spline& BuildRoad(engine::Scene& scene) {
  std::vector<engine::SplinePoint> points;
  for (int i = 0; i < 100; ++i) {
    const float z = i * 10.0f;
    points.push_back({{12.0f * std::sin(i * 0.35f), -0.4f * z + 2.0f * std::sin(i * 0.9f), z},
                      {0.15f * std::sin(i * 0.5f), 1.0f, 0.0f}});
  }
  engine::Spline& spline = scene.CreateObject("Road").AddComponent<engine::Spline>();
  spline.SetPoints(std::move(points));
  spline.GetCurve();
  return spline;
}

// Points near the road, as a penguin's body is: beside it and above it.
std::vector<engine::vec3> NearbyPoints(const engine::Spline& spline, int count) {
  engine::Random random(3);
  std::vector<engine::vec3> points;
  for (int i = 0; i < count; ++i) {
    const engine::SplineSample s = spline.Evaluate(random.Value());
    points.push_back(s.position + s.Right() * random.Range(-6.0f, 6.0f) + s.up * random.Range(0.0f, 3.0f));
  }
  return points;
}

// Projection of a point onto the whole range of a 100-point spline (time per call).
void BM_ProjectOverWholeRange(benchmark::State& state) {
  engine::Scene scene;
  const engine::Spline& spline = BuildRoad(scene);
  const std::vector<engine::vec3> points = NearbyPoints(spline, 256);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(spline.Project(points[i++ & 255u]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProjectOverWholeRange);

// Evaluation at a percent, for comparison.
void BM_EvaluateAtPercent(benchmark::State& state) {
  engine::Scene scene;
  const engine::Spline& spline = BuildRoad(scene);
  double percent = 0.0;
  for (auto _ : state) {
    percent += 0.000731;
    if (percent > 1.0) percent -= 1.0;
    benchmark::DoNotOptimize(spline.Evaluate(percent));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateAtPercent);

}  // namespace

BENCHMARK_MAIN();
