// Frames per second of a scene of 200 lit meshes at 540 x 960 on the headless context.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"

using namespace engine;

// The timed part is a whole scene step plus the present, so scene updates count as well as
// drawing. The meshes share one material and two shapes, which keeps loading and mesh building out
// of the loop.
static void BM_Render200LitMeshes(benchmark::State& state) {
  std::string error;
  auto context = HeadlessContext::Create(540, 960, error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Scene scene;
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
    scene.GetScreen() = {540, 960};
    scene.GetSystem<ForwardRenderer>();
    scene.CreateObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles(vec3(45.0f, 30.0f, 0.0f));
    auto material = std::make_shared<Material>(Shader::Load(scene.GetContent(), "Standard", scene.GetLog()));
    auto sphere = std::make_shared<Mesh>(MeshBuilder::Ellipsoid(vec3(0.5f), 24, 16, vec4(0.9f, 0.5f, 0.3f, 1.0f)));
    auto box = std::make_shared<Mesh>(MeshBuilder::Box(vec3(0.8f), vec4(0.3f, 0.6f, 0.9f, 1.0f)));
    for (int i = 0; i < 200; ++i) {
      SceneObject& object = scene.CreateObject("Mesh");
      // Integer division gives 20 columns and 10 rows, 1.5 apart, with depth cycling through 10 to
      // 16. Object 199 is column 19, row 9, and lands at (14.5, 6.5, 13).
      object.GetTransform().SetPosition(vec3((i % 20) * 1.5f - 14.0f, (i / 20) * 1.5f - 7.0f, 10.0f + (i % 7)));
      object.AddComponent<MeshRenderer>(i % 2 ? sphere : box, material);
    }
    SceneObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition(vec3(0.0f, 0.0f, -15.0f));
    scene.Start();
    // One untimed step keeps the first frame's one-off work out of the measurement.
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) {
      scene.Step(1.0f / 60.0f);
      context->Present();
    }
    // A rate counter is divided by the elapsed time, which is wall time here because the benchmark
    // is registered with UseRealTime.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_Render200LitMeshes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
