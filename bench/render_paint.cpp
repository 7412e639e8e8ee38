// One paint stroke's GPU work: a road segment drawn into a 96 x 256 render texture
// with the paint shader, then the copy back into the swap texture.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"

using namespace engine;

// Each iteration records one stroke into a command buffer, runs it and waits for it to end. The
// drawing goes to mask while the material reads swap, because OpenGL leaves sampling a texture
// that is also the render target undefined; the blit then carries the stroke into swap, so the
// next one paints over an up-to-date picture.
static void BM_PaintStrokeAndCopy(benchmark::State& state) {
  std::string error;
  auto context = HeadlessContext::Create(64, 64, error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Scene scene;
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
    auto& renderer = scene.CreateObject("Segment").AddComponent<MeshRenderer>(
        std::make_shared<Mesh>(MeshBuilder::Plane(12.0f, 30.0f, 8, 32)));
    scene.Start();
    RenderTexture mask(96, 256), swap(96, 256);
    Material paint(Shader::Load(scene.GetContent(), "Paint", scene.GetLog()));
    const int start = Shader::PropertyToID("_StartPosition"), end = Shader::PropertyToID("_EndPosition");
    paint.SetTextureRef(Shader::PropertyToID("_MainTex"), &swap);
    paint.SetFloat(Shader::PropertyToID("_Radius"), 1.5f);
    CommandBuffer command("paint");
    float z = -14.0f;
    for (auto _ : state) {
      paint.SetVector(start, vec4(0.0f, 0.0f, z, 0.0f));
      paint.SetVector(end, vec4(0.5f, 0.0f, z + 0.5f, 0.0f));
      command.SetRenderTarget(mask);
      command.DrawRenderer(renderer, paint, 0, -1);
      command.Blit(mask, swap);
      Graphics::ExecuteCommandBuffer(command);
      // The buffer is reused, so it is emptied before the next stroke is recorded.
      command.Clear();
      // Count the GPU's time too, not only the submission.
      glFinish();
      // Strokes advance 0.5 at a time from -14.0 to 14.5, where the test wraps z back: 58
      // different strokes a sweep, the last ending at 15.0.
      z = z > 14.0f ? -14.0f : z + 0.5f;
    }
  }
}
BENCHMARK(BM_PaintStrokeAndCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
