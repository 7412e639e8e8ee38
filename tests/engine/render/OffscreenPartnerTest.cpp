#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/platform/HeadlessContext.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ContextScope.h"
#include "engine/render/DisplayTwins.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

// A headless context with an off-screen partner, kept for the test program (the
// other render tests use the shared single context).
HeadlessContext* PartneredContext() {
  static std::string error;
  static std::unique_ptr<HeadlessContext> context = HeadlessContext::Create(32, 32, error, true);
  return context.get();
}

// The RGBA texels of GL texture `name` (width x height) as the current context sees them.
std::vector<std::uint8_t> ReadName(std::uint32_t name, int width, int height) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  return rgba;
}

std::array<std::uint8_t, 4> At(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The work a level load and strokes do on a mask: a level mask of many colours
// copied in, rectangles of a brush colour drawn into it, each copied on to the
// swap texture, and read-backs.
struct MaskWork {
  static constexpr int kSize = 16;
  Texture2D level{kSize, kSize};
  RenderTexture mask{kSize, kSize};
  RenderTexture swap{kSize, kSize};
  RenderTexture brush{kSize, kSize};
  CommandBuffer stroke;

  MaskWork() {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) level.SetPixel(x, y, vec4(x / 15.0f, y / 15.0f, (x + y) % 3 / 2.0f, 1.0f));
    level.Apply();
    mask.SetFilterMode(FilterMode::Point);
  }
  void LoadLevel() {
    Graphics::Blit(level, mask);
    Graphics::Blit(level, swap);
  }
  void Stroke(const TexelRect& rect, vec4 color) {
    stroke.Clear();
    stroke.SetRenderTarget(brush);
    stroke.ClearRenderTarget(false, true, color);
    stroke.CopyTexture(brush, rect, mask);
    stroke.CopyTexture(mask, rect, swap);
    Graphics::ExecuteCommandBuffer(stroke);
  }
  // Reads `source` whole; answered by the request's own poll or the frame's.
  std::vector<std::uint8_t> Read(const RenderTexture& source, bool& answeredAtOnce) {
    GpuReadbackRequest request = GpuReadback::Request(source, ReadbackFormat::RGBA8);
    request.Update();
    answeredAtOnce = request.IsDone();
    for (int frame = 0; frame < 100 && !request.IsDone(); ++frame) {
      glFinish();
      GpuReadback::PollPending();
    }
    EXPECT_FALSE(request.HasError());
    const auto data = request.GetData();
    return {data.begin(), data.end()};
  }
};

class OffscreenPartnerTest : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    partnered = PartneredContext();
    ASSERT_NE(partnered, nullptr);
    ASSERT_NE(partnered->GetPartner(), nullptr) << "EGL made no shared context";
  }
  void TearDown() override { context->MakeCurrent(); }

  HeadlessContext* partnered = nullptr;
};

// The same level load, strokes and read-backs on the single context and through
// the partner give the same mask texels and the same answers, and through the
// partner a read-back is answered when it is first polled, as on the CPU device.
TEST_F(OffscreenPartnerTest, MaskWorkThroughThePartnerMatchesOneContextAndAnswersAtOnce) {
  const auto run = [](bool& answeredAtOnce) {
    MaskWork work;
    work.LoadLevel();
    work.Stroke({2, 3, 9, 7}, vec4(0.0f, 0.0f, 1.0f, 1.0f));
    work.Stroke({5, 5, 14, 12}, vec4(1.0f, 0.5f, 0.0f, 1.0f));
    std::vector<std::uint8_t> texels = work.Read(work.mask, answeredAtOnce);
    bool swapAtOnce = false;
    const std::vector<std::uint8_t> swap = work.Read(work.swap, swapAtOnce);
    EXPECT_EQ(swap, texels) << "the swap texture follows the mask";
    return texels;
  };
  bool single = false, partner = false;
  const std::vector<std::uint8_t> one = run(single);
  partnered->MakeCurrent();
  const std::vector<std::uint8_t> two = run(partner);
  ASSERT_EQ(one.size(), static_cast<std::size_t>(MaskWork::kSize * MaskWork::kSize * 4));
  EXPECT_EQ(two, one);
  EXPECT_TRUE(partner);
  EXPECT_EQ(At(two, MaskWork::kSize, 3, 4), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(At(two, MaskWork::kSize, 10, 10), (std::array<std::uint8_t, 4>{255, 128, 0, 255}));
}

// What the camera samples is the texture as painted in that very frame, including
// what was painted while the other twin was shown (each twin gets every change
// since it was last brought up to date), and a stroke between the frame's start
// and the draw still shows.
TEST_F(OffscreenPartnerTest, TheCameraSamplesEveryStrokeInTheFrameItIsPainted) {
  partnered->MakeCurrent();
  GraphicsDevice* main = GraphicsDevice::Current();
  ASSERT_NE(main, nullptr);
  MaskWork work;
  work.LoadLevel();
  const int n = MaskWork::kSize;
  const std::array<std::uint8_t, 4> blue{0, 0, 255, 255}, red{255, 0, 0, 255};
  const auto shown = [&] { return ReadName(work.mask.GetNativeTexture(), n, n); };
  const auto level = [&](int x, int y) { return At(ReadName(work.mask.GetDrawnTexture(), n, n), n, x, y); };
  const auto before = level(12, 1);

  DisplayTwins::BeginFrame(*main);
  EXPECT_EQ(At(shown(), n, 12, 1), before) << "the level mask shows";
  const std::uint32_t first = work.mask.GetNativeTexture();
  EXPECT_NE(first, work.mask.GetDrawnTexture()) << "the camera samples a twin, not the texture being painted";

  work.Stroke({0, 0, 4, 4}, vec4(0.0f, 0.0f, 1.0f, 1.0f));
  DisplayTwins::BeginFrame(*main);
  EXPECT_NE(work.mask.GetNativeTexture(), first) << "the twins take turns";
  EXPECT_EQ(At(shown(), n, 1, 1), blue);

  work.Stroke({8, 8, 12, 12}, vec4(1.0f, 0.0f, 0.0f, 1.0f));
  DisplayTwins::BeginFrame(*main);
  const std::vector<std::uint8_t> third = shown();
  EXPECT_EQ(At(third, n, 1, 1), blue) << "a twin catches up on strokes made while the other was shown";
  EXPECT_EQ(At(third, n, 9, 9), red);
  EXPECT_EQ(At(third, n, 12, 1), before);

  work.Stroke({12, 0, 16, 4}, vec4(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(At(shown(), n, 13, 1), blue) << "a stroke after the frame's start shows when sampled";
}

// Releasing a painted texture deletes its texture, its twins and its framebuffers
// on both contexts, so unloading a level leaves nothing behind.
TEST_F(OffscreenPartnerTest, ReleasingAPaintedTextureLeavesNoGlObjects) {
  partnered->MakeCurrent();
  GraphicsDevice* main = GraphicsDevice::Current();
  MaskWork work;
  work.LoadLevel();
  work.Stroke({0, 0, 4, 4}, vec4(0.0f, 0.0f, 1.0f, 1.0f));
  DisplayTwins::BeginFrame(*main);
  work.mask.GetNativeTexture();
  DisplayTwins::BeginFrame(*main);
  work.mask.GetNativeTexture();
  const DisplayTwins* twins = work.mask.GetDisplayTwins();
  ASSERT_NE(twins, nullptr);
  const std::vector<std::uint32_t> textures = {work.mask.GetDrawnTexture(), twins->GetName(0), twins->GetName(1)};
  const std::uint32_t mainFramebuffer = work.mask.GetNativeFramebuffer();
  std::uint32_t partnerFramebuffer = 0;
  {
    const ContextScope offscreen(partnered->GetPartner());
    partnerFramebuffer = work.mask.GetNativeFramebuffer();
  }
  for (std::uint32_t name : textures) ASSERT_TRUE(glIsTexture(name));
  EXPECT_EQ(main->GetTwinned().size(), 1u);

  work.mask.Release();
  for (std::uint32_t name : textures) EXPECT_FALSE(glIsTexture(name)) << name;
  EXPECT_FALSE(glIsFramebuffer(mainFramebuffer));
  {
    const ContextScope offscreen(partnered->GetPartner());
    EXPECT_FALSE(glIsFramebuffer(partnerFramebuffer));
  }
  EXPECT_TRUE(main->GetTwinned().empty());
}

}  // namespace
}  // namespace engine
