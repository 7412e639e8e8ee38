/*
 * Exercises textures, render textures, command buffers and read-back on a headless GL context by
 * drawing known colours and checking the bytes that come back. A read-back is a request that
 * completes later, so the helpers poll it until it is done and only then look at its data. The
 * paint test follows the whole route: fill two masks, draw a mesh into one while sampling the
 * other, copy the result across and read single texels. The remaining tests cover invalid regions,
 * scaling copies and calls made while no context is current.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <epoxy/egl.h>

#include "engine/core/Log.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

using testsupport::HeadlessGlTest;

// Polls like the renderer does, once per frame, and counts the frames until done.
// Polls once per "frame" of `frameMilliseconds` until done; returns the frames polled.
int PollUntilDone(GpuReadbackRequest& request, int maxFrames, int frameMilliseconds = 1) {
  int frames = 0;
  // A request that is already done returns 0 without polling, and maxFrames bounds the wait if the
  // answer never comes.
  while (!request.IsDone() && frames < maxFrames) {
    GpuReadback::PollPending();
    ++frames;
    // Checked again after the poll, so a finished request does not cost one more sleep.
    if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(frameMilliseconds));
  }
  return frames;
}

// Reads one texel as three bytes. A read-back that fails or never ends is recorded as a test
// failure and yields black instead of stopping the caller.
std::array<std::uint8_t, 3> ReadTexel(const Texture& texture, int x, int y) {
  GpuReadbackRequest request = GpuReadback::Request(texture, 0, x, 1, y, 1, 0, 1, ReadbackFormat::RGB8);
  const int frames = PollUntilDone(request, 1000);
  EXPECT_TRUE(request.IsDone()) << "read-back still pending after " << frames << " frames";
  EXPECT_FALSE(request.HasError());
  std::array<std::uint8_t, 3> rgb{};
  const auto data = request.GetData();
  // Failed requests carry no data, so the size is checked before copying and the zeros stay.
  if (data.size() == 3) std::copy(data.begin(), data.end(), rgb.begin());
  return rgb;
}

class GpuTextureTest : public HeadlessGlTest {};

// The road's paint pattern: the mesh is drawn at its texture coordinates, the
// stroke lands near its world line, and other texels keep the previous mask.
TEST_F(GpuTextureTest, PaintedMeshReadsBackExpectedTexels) {
  Scene scene;
  Log& log = scene.GetLog();
  // A 10 x 10 ground plane: u along x, v along z, centred on the origin.
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Plane(10.0f, 10.0f, 4, 4));
  SceneObject& road = scene.CreateObject("Road");
  auto& renderer = road.AddComponent<MeshRenderer>(mesh);
  scene.Start();

  auto previous = Texture2D::Solid(4, 4, vec4(0.2f, 0.4f, 0.0f, 1.0f));
  RenderTexture mask(96, 256);
  RenderTexture swap(96, 256);
  // Both textures start from the same colours because the shader samples swap while it writes
  // mask; a texture cannot reliably be read and drawn into at once.
  Graphics::Blit(*previous, mask);
  Graphics::Blit(*previous, swap);

  Material paint(Shader::Load(engine::ContentRoot(), "Paint", log));
  ASSERT_TRUE(paint.GetShader()->IsValid()) << paint.GetShader()->GetError();
  paint.SetVector(Shader::PropertyToID("_StartPosition"), vec4(-2.5f, 0.0f, 0.0f, 0.0f));
  // Start and end are equal, so the stroke is a single round dab.
  paint.SetVector(Shader::PropertyToID("_EndPosition"), vec4(-2.5f, 0.0f, 0.0f, 0.0f));
  paint.SetFloat(Shader::PropertyToID("_Radius"), 1.5f);
  paint.SetFloat(Shader::PropertyToID("_Hardness"), 0.5f);
  paint.SetFloat(Shader::PropertyToID("_Strength"), 1.0f);
  paint.SetColor(Shader::PropertyToID("_PainterColor"), vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // Passed by address, so swap has to outlive the draw that samples it.
  paint.SetTextureRef(Shader::PropertyToID("_MainTex"), &swap);

  CommandBuffer command("paint");
  command.SetRenderTarget(mask);
  command.DrawRenderer(renderer, paint, 0, -1);
  // Recorded after the draw so that swap receives the painted mask, ready to serve as the previous
  // mask of a further stroke. Nothing runs until the buffer is executed.
  command.Blit(mask, swap);
  Graphics::ExecuteCommandBuffer(command);
  command.Clear();
  EXPECT_EQ(command.GetCommandCount(), 0);

  // World x = -2.5 is u = 0.25 (column 24); z = 0 is v = 0.5 (row 128).
  EXPECT_EQ(ReadTexel(mask, 24, 128), (std::array<std::uint8_t, 3>{0, 0, 255}));
  // The painted colour in swap as well shows that the copy ran after the draw.
  EXPECT_EQ(ReadTexel(swap, 24, 128), (std::array<std::uint8_t, 3>{0, 0, 255}));
  const auto far = ReadTexel(mask, 90, 250);
  // Texel (90, 250) lies near x = 4.4, z = 4.8, far outside the brush, so it keeps the previous
  // colour: 0.2 * 255 = 51 and 0.4 * 255 = 102.
  EXPECT_EQ(far, (std::array<std::uint8_t, 3>{51, 102, 0}));
}

TEST_F(GpuTextureTest, ReadbackCompletesWithinFewPolledFramesWithoutBlocking) {
  RenderTexture target(8, 8);
  Graphics::Blit(*Texture2D::Solid(1, 1, vec4(1.0f, 0.5f, 0.0f, 1.0f)), target);
  GpuReadbackRequest request = GpuReadback::Request(target, 0, 3, 1, 5, 1, 0, 1, ReadbackFormat::RGB8);
  EXPECT_FALSE(request.HasError());
  // Frames of 16 ms, as at 60 frames per second.
  const int frames = PollUntilDone(request, 5, 16);
  ASSERT_TRUE(request.IsDone()) << "not done after " << frames << " polled frames";
  ASSERT_EQ(request.GetData().size(), 3u);
  EXPECT_EQ(request.GetData()[0], 255);
  // 0.5 * 255 is 127.5, which is stored rounded up.
  EXPECT_EQ(request.GetData()[1], 128);
  EXPECT_EQ(request.GetData()[2], 0);
}

TEST_F(GpuTextureTest, ReadbackOfBadRegionIsDoneWithError) {
  RenderTexture target(96, 256);
  struct Case {
    int mip, x, width, y, height, z, depth;
  };
  // Each case breaks one rule: x at the width, y at the height, negative x, a mip level the target
  // lacks, zero width, and a slice past the only one.
  const Case cases[] = {{0, 96, 1, 0, 1, 0, 1}, {0, 0, 1, 256, 1, 0, 1}, {0, -1, 1, 0, 1, 0, 1},
                        {1, 0, 1, 0, 1, 0, 1},  {0, 0, 0, 0, 1, 0, 1},   {0, 0, 1, 0, 1, 1, 1}};
  for (const Case& c : cases) {
    GpuReadbackRequest request =
        GpuReadback::Request(target, c.mip, c.x, c.width, c.y, c.height, c.z, c.depth, ReadbackFormat::RGB8);
    // A bad request is done at once, without a poll, so waiting loops end. Callers must therefore
    // check HasError and not take IsDone for success.
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.HasError());
    EXPECT_TRUE(request.GetData().empty());
  }
}

TEST_F(GpuTextureTest, CopiesBetweenRenderTexturesKeepEveryTexelAndCoverATargetOfAnotherSize) {
  // A pattern with a different value in every texel and channel, alpha included.
  auto pattern = std::make_shared<Texture2D>(16, 8);
  pattern->SetFilterMode(FilterMode::Point);
  // The divisors are the largest values of x, y and x + y (15, 7 and 22), which keeps every
  // channel within 0 to 1.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) pattern->SetPixel(x, y, vec4(x / 15.0f, y / 7.0f, (x + y) / 22.0f, 1.0f - x / 30.0f));
  // Apply follows the last SetPixel, so the blit below draws the finished pattern.
  pattern->Apply();
  RenderTexture source(16, 8), same(16, 8), wide(32, 8);
  Graphics::Blit(*pattern, source);
  Graphics::Blit(source, same);
  Graphics::Blit(source, wide);
  const auto read = [](const Texture& texture) {
    GpuReadbackRequest request = GpuReadback::Request(texture);
    PollUntilDone(request, 1000);
    EXPECT_TRUE(request.IsDone() && !request.HasError());
    const auto data = request.GetData();
    // The bytes are copied out because the request they came from ends with this call.
    return std::vector<std::uint8_t>(data.begin(), data.end());
  };
  const std::vector<std::uint8_t> expected = read(source), copied = read(same), stretched = read(wide);
  EXPECT_EQ(copied, expected);
  // Twice the width means twice the bytes, 1024 against 512. The indexing below relies on it.
  ASSERT_EQ(stretched.size(), expected.size() * 2);
  // The wider target is drawn over, edge to edge: its outer texels are the source's.
  for (std::size_t y = 0; y < 8; ++y)
    for (std::size_t c = 0; c < 4; ++c) {
      // Only the first and last columns are compared, 0 with 0 and 31 with 15, since texels
      // between them may be blends of two neighbours.
      EXPECT_NEAR(stretched[(y * 32) * 4 + c], expected[(y * 16) * 4 + c], 1) << y;
      EXPECT_NEAR(stretched[(y * 32 + 31) * 4 + c], expected[(y * 16 + 15) * 4 + c], 1) << y;
    }
}

TEST_F(GpuTextureTest, BlitStretchesSmallTextureOverWholeTarget) {
  // Bottom row red, green; top row blue, white.
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto source = Texture2D::FromPixels(2, 2, TextureFormat::RGBA8, pixels);
  ASSERT_NE(source, nullptr);
  source->SetFilterMode(FilterMode::Point);
  RenderTexture target(96, 256);
  Graphics::Blit(*source, target);
  GpuReadbackRequest request = GpuReadback::Request(target, ReadbackFormat::RGB8);
  PollUntilDone(request, 1000);
  ASSERT_TRUE(request.IsDone());
  const auto data = request.GetData();
  ASSERT_EQ(data.size(), 96u * 256u * 3u);
  auto texel = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 96 + x) * 3;
    return std::array<std::uint8_t, 3>{data[i], data[i + 1], data[i + 2]};
  };
  using RGB = std::array<std::uint8_t, 3>;
  // Each source texel fills 48 columns and 128 rows. The points sit right at the seams, such as 47
  // against 48, so a shift of one texel would show.
  EXPECT_EQ(texel(0, 0), (RGB{255, 0, 0}));
  EXPECT_EQ(texel(47, 127), (RGB{255, 0, 0}));
  EXPECT_EQ(texel(48, 0), (RGB{0, 255, 0}));
  EXPECT_EQ(texel(95, 127), (RGB{0, 255, 0}));
  EXPECT_EQ(texel(0, 128), (RGB{0, 0, 255}));
  EXPECT_EQ(texel(95, 255), (RGB{255, 255, 255}));

  // The default format keeps alpha: four bytes a texel.
  GpuReadbackRequest rgba = GpuReadback::Request(target);
  PollUntilDone(rgba, 1000);
  ASSERT_TRUE(rgba.IsDone());
  const auto texels = rgba.GetData();
  ASSERT_EQ(texels.size(), 96u * 256u * 4u);
  using RGBA = std::array<std::uint8_t, 4>;
  const auto at = [&texels](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 96 + x) * 4;
    return RGBA{texels[i], texels[i + 1], texels[i + 2], texels[i + 3]};
  };
  EXPECT_EQ(at(0, 0), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(48, 0), (RGBA{0, 255, 0, 255}));
  EXPECT_EQ(at(0, 128), (RGBA{0, 0, 255, 255}));
}

TEST_F(GpuTextureTest, WithoutContextGpuCallsDoNothingAndReadbackFails) {
  RenderTexture target(4, 4);
  auto source = Texture2D::Solid(1, 1, vec4(1.0f));
  // Fetched while the context is still current, because EGL reports no current display once it is
  // released.
  EGLDisplay display = eglGetCurrentDisplay();
  ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
  EXPECT_FALSE(Graphics::IsAvailable());
  Graphics::Blit(*source, target);
  // Constructing a render texture does not create its GPU storage, and a blit without a context
  // must not do so either.
  EXPECT_FALSE(target.IsCreated());
  GpuReadbackRequest request = GpuReadback::Request(target, ReadbackFormat::RGB8);
  EXPECT_TRUE(request.IsDone());
  EXPECT_TRUE(request.HasError());
  // Made current again before the test ends, so the textures are destroyed and the fixture torn
  // down with a context in place.
  context->MakeCurrent();
  EXPECT_TRUE(Graphics::IsAvailable());
}

}  // namespace
}  // namespace engine
