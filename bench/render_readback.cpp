// Read-backs as the race makes them: each frame paints the mask, asks for one texel
// of it at once and polls once at the frame's end, then presents. Reports the
// latency in frames (median and maximum over 1,000 requests) and the longest time
// spent inside the read-back calls (request and poll) once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace engine;

static void BM_ReadbackLatencyFrames(benchmark::State& state) {
  std::string error;
  auto context = HeadlessContext::Create(540, 960, error, true);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  RenderTexture mask(96, 256);
  Graphics::Blit(*Texture2D::Solid(2, 2, vec4(0.0f, 0.0f, 1.0f, 1.0f)), mask);
  std::vector<int> latencies;
  const auto paint = Texture2D::Solid(2, 2, vec4(0.2f, 0.4f, 1.0f, 1.0f));
  double longestRequest = 0.0;
  double longestPoll = 0.0;
  for (auto _ : state) {
    latencies.clear();
    struct Pending {
      GpuReadbackRequest request;
      int issued;
    };
    std::deque<Pending> pending;
    int frame = 0, issued = 0;
    auto timed = [&frame](double& longest, auto&& call) {
      const auto start = std::chrono::steady_clock::now();
      call();
      const double micro = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      // The first frames build the copy program and staging textures.
      if (frame > 10) longest = std::max(longest, micro);
    };
    while (static_cast<int>(latencies.size()) < 1000) {
      ++frame;
      // The frame's painting: the texel asked for next is drawn right before.
      Graphics::Blit(*paint, mask);
      if (issued < 1000) {
        timed(longestRequest, [&] {
          pending.push_back(
              {GpuReadback::Request(mask, 0, issued % 96, 1, issued % 256, 1, 0, 1, ReadbackFormat::RGB8), frame});
        });
        ++issued;
      }
      timed(longestPoll, [] { GpuReadback::PollPending(); });
      while (!pending.empty() && pending.front().request.IsDone()) {
        latencies.push_back(frame - pending.front().issued);
        pending.pop_front();
      }
      context->Present();
    }
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_frames"] = latencies[latencies.size() / 2];
  state.counters["max_frames"] = latencies.back();
  state.counters["longest_request_us"] = longestRequest;
  state.counters["longest_poll_us"] = longestPoll;
}
BENCHMARK(BM_ReadbackLatencyFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
