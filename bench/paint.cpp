// Ice painting on the GPU: one stroke, and a race frame of four penguins that
// paint and read the ice back on their own frames (the game's paint manager and
// on-ice detectors, driven by a stand-in for the penguins' painters).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/paint/IsOnIceDetector.h"
#include "game/paint/PaintManager.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/paint/RoadSegmentTemplate.h"
#include "support/AllocationCounter.h"
#include "support/BenchRoad.h"

namespace {

using engine::vec2;
using engine::vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPenguins = 4;
// Segment length, world units (a 400-unit road in 4 segments).
constexpr float kSegmentLength = 100.0f;

// A straight road of 4 segments down +z, 12 wide, whose segment masks hold ice in
// their left half and snow in their right half, with a paint manager.
struct PaintedRoad {
  explicit PaintedRoad(bool render) {
    scene.GetLog().SetEcho(false);
    {
      engine::Scene::ConstructionScope scope(scene);
      RoadSegmentSettings settings;
      settings.width = 12.0f;
      placer = PlaceHalfIceRoad(scene, settings, kSegmentLength, manager);
      for (int i = 0; i < kPenguins; ++i)
        detectors.push_back(scene.CreateObject("Penguin").AddComponent<IsOnIceDetector>());
      if (render) {
        auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
        camera.GetTransform().SetPosition(vec3(0.0f, 6.0f, -10.0f));
        camera.GetTransform().SetEulerAngles(vec3(15.0f, 0.0f, 0.0f));
        scene.GetSystem<engine::ForwardRenderer>();
      }
    }
    scene.Start();
    placer->LoadLevelTextures();
  }

  engine::Scene scene;
  engine::Ref<RoadMeshPlacer> placer;
  engine::Ref<PaintManager> manager;
  std::vector<engine::Ref<IsOnIceDetector>> detectors;
};

std::unique_ptr<engine::HeadlessContext> MakeContext(benchmark::State& state, int width, int height) {
  std::string error;
  auto context = engine::HeadlessContext::Create(width, height, error);
  if (!context) state.SkipWithError(error.c_str());
  return context;
}

// One stroke: the segment drawn into its mask, then the copy into the swap texture.
// Arg 0: submission only (CPU time); 1: until the GPU has finished it.
void BM_PaintStroke(benchmark::State& state) {
  auto context = MakeContext(state, 64, 64);
  if (!context) return;
  PaintedRoad road(false);
  Paintable& segment = *road.placer->GetPaintables()[0];
  const bool finish = state.range(0) == 1;
  float z = 5.0f;
  // The driver compiles its shader variants on the first strokes.
  for (int i = 0; i < 50; ++i) road.manager->Paint(segment, vec3(0.0f, 0.0f, 50.0f), vec3(0.0f), 1.5f, 0.5f, 1.0f);
  glFinish();
  AllocationCounter::Scope allocations;
  for (auto _ : state) {
    road.manager->Paint(segment, vec3(0.0f, 0.0f, z), vec3(0.3f, 0.0f, z + 0.8f), 1.5f, 0.5f, 1.0f);
    if (finish) glFinish();
    z = z > 95.0f ? 5.0f : z + 0.8f;
  }
  if (!finish) glFinish();
  state.counters["allocations/stroke"] =
      benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A race frame: penguin i paints a stroke and asks for the ice under it on frames
// whose number modulo 4 is i, as the painters and detectors do; penguins ride their
// two middle lanes at 15 units/s (their strokes never reach the texels read), alternating between the ice and the snow
// half so every answer flips the detector's flag. Counts the frames from issuing a read-back to the flag changing
// (median, maximum over 1,000 read-backs) and the heap allocations per frame. Arg 0: no scene drawn; 1: the road drawn
// at 540 x 960 every frame as well (the GPU busy as in the game).
void BM_RaceFramePaintAndReadback(benchmark::State& state) {
  const bool render = state.range(0) == 1;
  auto context = MakeContext(state, 540, 960);
  if (!context) return;
  PaintedRoad road(render);
  struct Rider {
    float z = 2.0f;
    bool pending = false;
    bool expected = false;
    int issued = 0;
  };
  std::vector<Rider> riders(kPenguins);
  std::vector<int> latencies;
  latencies.reserve(1100);
  std::uint64_t allocationsInFrames = 0, frames = 0;
  double workSeconds = 0.0;
  for (auto _ : state) {
    latencies.clear();
    while (latencies.size() < 1000) {
      engine::Scene& scene = road.scene;
      const int frame = scene.GetTime().frameCount + 1;
      AllocationCounter::Scope allocations;
      const auto start = std::chrono::steady_clock::now();
      // What the painters (per-frame step) and detectors (after-update step) of the
      // penguins sampling this frame do; the routines then resume inside Step.
      for (int i = 0; i < kPenguins; ++i) {
        Rider& rider = riders[static_cast<std::size_t>(i)];
        rider.z = rider.z > 4 * kSegmentLength - 4.0f ? 2.0f : rider.z + 15.0f * kFrame;
        if (frame % kPenguins != i) continue;
        if (rider.pending) {
          // Still unanswered a full period later.
          latencies.push_back(kPenguins);
          rider.pending = false;
        }
        const int index = std::min(3, static_cast<int>(rider.z / kSegmentLength));
        Paintable& segment = *road.placer->GetPaintables()[static_cast<std::size_t>(index)];
        const vec3 lane(i % 2 == 0 ? -1.5f : 1.5f, 0.0f, rider.z);
        road.manager->Paint(segment, lane, lane - vec3(0.0f, 0.0f, 1.0f), 1.5f, 0.5f, 1.0f);
        IsOnIceDetector& detector = *road.detectors[static_cast<std::size_t>(i)];
        rider.expected = !detector.IsOnIce();
        // Ice on the left half of each segment, snow on the right, 10 units ahead of the brush.
        const vec2 uv(rider.expected ? 0.2f : 0.8f, std::fmod(rider.z + 10.0f, kSegmentLength) / kSegmentLength);
        detector.StartRoutine(road.manager->IsOnIce(segment, uv, detector));
        rider.pending = true;
        rider.issued = frame;
        if (detector.IsOnIce() == rider.expected) {
          latencies.push_back(0);
          rider.pending = false;
        }
      }
      workSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      scene.Step(kFrame);
      if (!render) engine::GpuReadback::PollPending();
      for (Rider& rider : riders) {
        const IsOnIceDetector& detector = *road.detectors[static_cast<std::size_t>(&rider - riders.data())];
        if (rider.pending && detector.IsOnIce() == rider.expected) {
          latencies.push_back(frame + 1 - rider.issued);
          rider.pending = false;
        }
      }
      // The first frames warm caches up (the driver compiles its shader variants).
      if (frame > 200) {
        allocationsInFrames += allocations.Allocations();
        ++frames;
      }
    }
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["latency_median_frames"] = latencies[latencies.size() / 2];
  state.counters["latency_max_frames"] = latencies.back();
  state.counters["allocations/frame"] = frames ? static_cast<double>(allocationsInFrames) / frames : 0.0;
  state.counters["paint_and_issue_us/frame"] = frames ? workSeconds * 1e6 / frames : 0.0;
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_RaceFramePaintAndReadback)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
