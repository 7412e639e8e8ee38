#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "support/HeadlessGl.h"

namespace {

using namespace engine;
using testsupport::HeadlessGlTest;

class GpuReadbackTest : public HeadlessGlTest {};

// The red byte that frame `frame` paints the whole mask with.
std::uint8_t RedOf(int frame) {
  return static_cast<std::uint8_t>(frame * 37 % 256);
}

// A thousand frames as the race has them: the mask is painted, a texel of it is
// asked for at once (the work that made it still queued), the frame's end polls,
// and the frame is presented. Every answer is the texel as it was when asked for,
// although the next frames paint over it, and it arrives by the next frame's poll
// at the latest. Nothing inside the read-back calls waits for the GPU; the longest
// time in them once warm is reported (not asserted: the machine decides it).
TEST_F(GpuReadbackTest, ReadbacksHoldTheTexelsOfTheirRequestAndArriveWithinAFrame) {
  RenderTexture mask(96, 256);
  struct Pending {
    GpuReadbackRequest request;
    int frame;
  };
  std::deque<Pending> pending;
  double longestRequest = 0.0;
  double longestPoll = 0.0;
  int latest = 0;
  int answered = 0;
  int frame = 0;
  // The first frames build the copy program and the staging textures: not counted.
  auto timed = [&frame](double& longest, auto&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    const double micro = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (frame > 10) longest = std::max(longest, micro);
  };
  for (frame = 1; frame <= 1000; ++frame) {
    Graphics::SetRenderTarget(&mask);
    Graphics::ClearRenderTarget(false, true, vec4(RedOf(frame) / 255.0f, 0.0f, 1.0f, 1.0f));
    Graphics::SetRenderTarget(nullptr);
    timed(longestRequest, [&] {
      pending.push_back(
          {GpuReadback::Request(mask, 0, frame % 96, 1, frame % 256, 1, 0, 1, ReadbackFormat::RGB8), frame});
    });
    timed(longestPoll, [] { GpuReadback::PollPending(); });
    while (!pending.empty() && pending.front().request.IsDone()) {
      const Pending& done = pending.front();
      ASSERT_FALSE(done.request.HasError()) << "frame " << done.frame;
      ASSERT_EQ(done.request.GetData().size(), 3u);
      EXPECT_EQ(done.request.GetData()[0], RedOf(done.frame)) << "frame " << done.frame;
      EXPECT_EQ(done.request.GetData()[2], 255);
      latest = std::max(latest, frame - done.frame);
      ++answered;
      pending.pop_front();
    }
    context->Present();
  }
  GpuReadback::PollPending();
  answered += static_cast<int>(
      std::count_if(pending.begin(), pending.end(), [](const Pending& p) { return p.request.IsDone(); }));
  EXPECT_EQ(answered, 1000);
  EXPECT_LE(latest, 1) << "frames from request to answer";
  // The states are handed out again: a few in use at once, not one per request.
  EXPECT_LE(GraphicsDevice::Current()->GetReadbackPool().Size(), 4);
  RecordProperty("longest_request_us", static_cast<int>(longestRequest));
  RecordProperty("longest_poll_us", static_cast<int>(longestPoll));
  std::printf("longest read-back request %.0f us, longest poll %.0f us, latency at most %d frame(s)\n", longestRequest,
              longestPoll, latest);
}

// On the CPU device a read-back is done at once, and a finished state nobody holds serves the next request.
TEST(CpuReadbackTest, FinishedUnheldStatesServeTheNextRequests) {
  CpuGraphicsDevice device;
  const CpuGraphicsDevice::CurrentScope current(device);
  RenderTexture mask(96, 256);
  Graphics::SetRenderTarget(&mask);
  Graphics::ClearRenderTarget(false, true, vec4(0.0f, 0.0f, 1.0f, 1.0f));
  for (int i = 0; i < 100; ++i) {
    GpuReadbackRequest request = GpuReadback::Request(mask, 0, i % 96, 1, 3, 1, 0, 1, ReadbackFormat::RGB8);
    ASSERT_TRUE(request.IsDone());
    ASSERT_EQ(request.GetData().size(), 3u);
    EXPECT_EQ(request.GetData()[2], 255);
  }
  EXPECT_EQ(device.GetReadbackPool().Size(), 1);
  GpuReadbackRequest held = GpuReadback::Request(mask, ReadbackFormat::RGBA8);
  GpuReadbackRequest other = GpuReadback::Request(mask, 0, 1, 1, 1, 1, 0, 1, ReadbackFormat::RGB8);
  EXPECT_EQ(device.GetReadbackPool().Size(), 2);
  EXPECT_EQ(held.GetData().size(), 96u * 256u * 4u);
  EXPECT_EQ(other.GetData().size(), 3u);
}

}  // namespace
