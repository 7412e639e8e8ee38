// Read-back latency in frames: one texel requested per frame, polled once per
// frame as the renderer does; median and maximum over 1,000 requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace engine;

static void BM_ReadbackLatencyFrames(benchmark::State& state) {
  std::string error;
  auto context = HeadlessContext::Create(540, 960, error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  RenderTexture mask(96, 256);
  Graphics::Blit(*Texture2D::Solid(2, 2, vec4(0.0f, 0.0f, 1.0f, 1.0f)), mask);
  std::vector<int> latencies;
  for (auto _ : state) {
    latencies.clear();
    struct Pending {
      GpuReadbackRequest request;
      int issued;
    };
    std::deque<Pending> pending;
    int frame = 0, issued = 0;
    while (static_cast<int>(latencies.size()) < 1000) {
      ++frame;
      if (issued < 1000) {
        pending.push_back(
            {GpuReadback::Request(mask, 0, issued % 96, 1, issued % 256, 1, 0, 1, ReadbackFormat::RGB8), frame});
        ++issued;
      }
      // Some frame work, then the once-per-frame poll.
      Graphics::Blit(mask, mask);
      GpuReadback::PollPending();
      while (!pending.empty() && pending.front().request.IsDone()) {
        latencies.push_back(frame - pending.front().issued);
        pending.pop_front();
      }
    }
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_frames"] = latencies[latencies.size() / 2];
  state.counters["max_frames"] = latencies.back();
}
BENCHMARK(BM_ReadbackLatencyFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
