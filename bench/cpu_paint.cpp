// Ice painting on the CPU graphics device (what --simulate paints with): one stroke
// of the game's paint manager on a road segment, the copy into the swap texture
// included, and a level load's fill of the masks from their level textures.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "game/paint/PaintManager.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/paint/RoadSegmentTemplate.h"
#include "support/AllocationCounter.h"
#include "support/BenchRoad.h"

namespace {

using engine::vec3;

// Segment length, world units (a 400-unit road in 4 segments).
constexpr float kSegmentLength = 100.0f;

// A straight road of 4 segments down +z, 13 wide (4 quads across, a row every 2
// units, as the levels have them), whose masks hold ice in their left half, with a
// paint manager; the CPU device is current for its whole life.
struct CpuPaintedRoad {
  CpuPaintedRoad() {
    scene.GetLog().SetEcho(false);
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
    {
      engine::Scene::ConstructionScope scope(scene);
      RoadSegmentSettings settings;
      settings.width = 13.0f;
      settings.rowLength = 2.0f;
      settings.columns = 4;
      placer = PlaceHalfIceRoad(scene, settings, kSegmentLength, manager);
    }
    scene.Start();
    placer->LoadLevelTextures();
  }

  engine::CpuGraphicsDevice device;
  engine::CpuGraphicsDevice::CurrentScope current{device};
  engine::Scene scene;
  engine::Ref<RoadMeshPlacer> placer;
  engine::Ref<PaintManager> manager;
};

// One stroke of a penguin sliding at 20 units/s (a third of a unit per frame) down
// the middle of the first segment, swerving gently.
void BM_CpuStroke(benchmark::State& state) {
  CpuPaintedRoad road;
  Paintable& segment = *road.placer->GetPaintables()[0];
  float z = 5.0f;
  int step = 0;
  auto stroke = [&] {
    const float x = 2.0f * static_cast<float>((step % 40) - 20) / 20.0f;
    road.manager->Paint(segment, vec3(x, 0.0f, z + 0.33f), vec3(x, 0.0f, z), 1.5f, 0.5f, 1.0f);
    z = z > 95.0f ? 5.0f : z + 0.33f;
    ++step;
  };
  for (int i = 0; i < 10; ++i) stroke();
  AllocationCounter::Scope allocations;
  for (auto _ : state) stroke();
  state.counters["allocations/stroke"] =
      benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CpuStroke)->Unit(benchmark::kMicrosecond);

// The first stroke on a segment after a level load: its swap texture is not yet a
// copy of its mask, so the stroke reads the previous mask through the sampler over
// the whole segment. The fill before it is not timed.
void BM_CpuFirstStrokeAfterLevelLoad(benchmark::State& state) {
  CpuPaintedRoad road;
  Paintable& segment = *road.placer->GetPaintables()[0];
  for (auto _ : state) {
    state.PauseTiming();
    road.placer->LoadLevelTextures();
    state.ResumeTiming();
    road.manager->Paint(segment, vec3(1.0f, 0.0f, 50.33f), vec3(1.0f, 0.0f, 50.0f), 1.5f, 0.5f, 1.0f);
  }
}
BENCHMARK(BM_CpuFirstStrokeAfterLevelLoad)->Unit(benchmark::kMicrosecond);

// A level load's mask fill: every segment's mask and swap texture from its level texture.
void BM_CpuLevelMaskFill(benchmark::State& state) {
  CpuPaintedRoad road;
  for (auto _ : state) road.placer->LoadLevelTextures();
}
BENCHMARK(BM_CpuLevelMaskFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
