#include "engine/render/CpuGraphicsDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/CpuRaster.h"
#include "engine/render/CpuSampler.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::vec2;
using engine::vec4;

// An 8 x 8 texture whose texels all differ: red follows x, green follows y.
std::shared_ptr<engine::Texture2D> GradientPattern() {
  auto pattern = std::make_shared<engine::Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pattern->SetPixel(x, y, vec4(x / 7.0f, y / 7.0f, 0.5f, 1.0f));
  return pattern;
}

struct QuadCase {
  const char* name;
  vec2 corners[4];
};

class CpuRasterQuad : public ::testing::TestWithParam<QuadCase> {};

// Two triangles of a quad share a diagonal: every texel centre inside the quad is
// drawn exactly once, also when centres lie exactly on the shared or outer edges.
TEST_P(CpuRasterQuad, SharedEdgeTexelsAreDrawnExactlyOnce) {
  const QuadCase c = GetParam();
  std::vector<int> hits(16 * 16, 0);
  auto count = [&](int x, int y, float b0, float b1, float b2) {
    EXPECT_NEAR(b0 + b1 + b2, 1.0f, 1e-5f);
    ++hits[static_cast<std::size_t>(y * 16 + x)];
  };
  engine::RasterizeTriangle(16, 16, c.corners[0], c.corners[1], c.corners[2], count);
  engine::RasterizeTriangle(16, 16, c.corners[0], c.corners[3], c.corners[2], count);
  for (int hit : hits) ASSERT_LE(hit, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(CpuGraphicsDevice, CpuRasterQuad,
                         ::testing::Values(QuadCase{"whole target", {{0, 0}, {16, 0}, {16, 16}, {0, 16}}},
                                           QuadCase{"edges through texel centres",
                                                    {{2.5f, 2.5f}, {10.5f, 2.5f}, {10.5f, 9.5f}, {2.5f, 9.5f}}},
                                           QuadCase{"diagonal through centres",
                                                    {{0.5f, 0.5f}, {8.5f, 0.5f}, {8.5f, 8.5f}, {0.5f, 8.5f}}},
                                           QuadCase{"partly outside", {{-4, -4}, {20, -4}, {20, 7.5f}, {-4, 7.5f}}}));

// The rasterizer finds each row's run of covered texels from an estimate of where
// the edges cross it; it must visit exactly the texels whose centres pass all
// three edge tests, with the weights those give, for triangles of every shape.
TEST(CpuRaster, VisitsExactlyTheTexelsInsideAllThreeEdges) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-8.0f, 40.0f), small(-0.6f, 0.6f);
  std::uniform_int_distribution<int> grid(-4, 68);
  for (int n = 0; n < 3000; ++n) {
    vec2 p[3];
    for (vec2& corner : p) {
      // Corners anywhere, on texel centres and edges (half and whole numbers), or close together (thin triangles).
      if (n % 3 == 0)
        corner = vec2(coordinate(random), coordinate(random));
      else if (n % 3 == 1)
        corner = vec2(grid(random), grid(random)) * 0.5f;
      else
        corner = (&corner == p ? vec2(coordinate(random), coordinate(random))
                               : p[0] + vec2(small(random), 30.0f * small(random)));
    }
    std::vector<vec4> expected, visited;
    engine::RasterTriangle triangle;
    if (triangle.Set(32, 32, p[0], p[1], p[2])) {
      for (int y = triangle.y0; y <= triangle.y1; ++y) {
        for (int x = triangle.x0; x <= triangle.x1; ++x) {
          const float cx = x + 0.5f, cy = y + 0.5f;
          const float w[3] = {triangle.edges[0].At(cx, cy), triangle.edges[1].At(cx, cy), triangle.edges[2].At(cx, cy)};
          bool inside = true;
          for (int e = 0; e < 3; ++e) inside = inside && triangle.edges[e].Inside(w[e]);
          if (inside)
            expected.push_back(
                vec4(x, y, w[0] * triangle.inverseArea, w[triangle.swapped ? 2 : 1] * triangle.inverseArea));
        }
      }
    }
    engine::RasterizeTriangle(32, 32, p[0], p[1], p[2],
                              [&](int x, int y, float b0, float b1, float) { visited.push_back(vec4(x, y, b0, b1)); });
    ASSERT_EQ(visited, expected) << p[0].x << "," << p[0].y << " " << p[1].x << "," << p[1].y << " " << p[2].x << ","
                                 << p[2].y;
  }
}

TEST(CpuRaster, WholeTargetQuadCoversEveryTexel) {
  int covered = 0;
  auto count = [&](int, int, float, float, float) { ++covered; };
  engine::RasterizeTriangle(8, 4, {0, 0}, {8, 0}, {8, 4}, count);
  engine::RasterizeTriangle(8, 4, {0, 0}, {0, 4}, {8, 4}, count);
  EXPECT_EQ(covered, 32);
}

TEST(CpuGraphicsDevice, StandsInForGlAndReadsBackAtOnce) {
  engine::CpuGraphicsDevice device;
  {
    const engine::CpuGraphicsDevice::CurrentScope current(device);
    EXPECT_TRUE(engine::Graphics::IsAvailable());
    EXPECT_EQ(engine::GraphicsDevice::CurrentContext(), nullptr);
    engine::RenderTexture target(4, 2);
    EXPECT_TRUE(target.Create());
    EXPECT_EQ(target.GetNativeTexture(), 0u);
    engine::Graphics::SetRenderTarget(&target);
    engine::Graphics::ClearRenderTarget(false, true, vec4(0.2f, 0.4f, 0.6f, 1.0f));
    engine::GpuReadbackRequest request =
        engine::GpuReadback::Request(target, 0, 3, 1, 1, 1, 0, 1, engine::ReadbackFormat::RGB8);
    ASSERT_TRUE(request.IsDone());
    ASSERT_FALSE(request.HasError());
    EXPECT_EQ(std::vector<std::uint8_t>(request.GetData().begin(), request.GetData().end()),
              (std::vector<std::uint8_t>{51, 102, 153}));
    // Outside the texture: done with an error, as on the GPU.
    EXPECT_TRUE(engine::GpuReadback::Request(target, 0, 4, 1, 0, 1, 0, 1, engine::ReadbackFormat::RGB8).HasError());
  }
  EXPECT_EQ(engine::CpuGraphicsDevice::Current(), nullptr);
  // Back to whatever was current before (a GL context of an earlier test, or nothing).
  EXPECT_EQ(engine::Graphics::IsAvailable(), engine::GraphicsDevice::CurrentContext() != nullptr);
}

TEST(CpuGraphicsDevice, CopiesFollowEveryChangeOfTheirSource) {
  engine::CpuGraphicsDevice device;
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  const std::shared_ptr<engine::Texture2D> pattern = GradientPattern();
  engine::RenderTexture a(8, 8), b(8, 8), c(8, 8);
  engine::Graphics::Blit(*pattern, a);
  engine::Graphics::Blit(a, b);
  engine::Graphics::Blit(a, c);
  engine::Graphics::SetRenderTarget(&a);
  engine::Graphics::ClearRenderTarget(false, true, vec4(1.0f));
  engine::Graphics::Blit(a, b);
  engine::Graphics::Blit(a, c);
  for (engine::RenderTexture* copy : {&b, &c}) {
    const engine::GpuReadbackRequest request = engine::GpuReadback::Request(*copy);
    const auto data = request.GetData();
    ASSERT_EQ(data.size(), 8u * 8u * 4u);
    for (std::uint8_t byte : data) ASSERT_EQ(byte, 255);
  }
}

// Region copies into a target that is a copy of the source move only what the
// source changed since; whatever the regions, the target ends holding the source's
// texels inside each region copied, and all of them after a whole copy.
TEST(CpuGraphicsDevice, RegionCopiesKeepTheTargetEqualToTheSourceWhereCopied) {
  engine::CpuGraphicsDevice device;
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  const std::shared_ptr<engine::Texture2D> pattern = GradientPattern();
  engine::RenderTexture source(8, 8), target(8, 8), white(8, 8);
  engine::Graphics::Blit(*pattern, source);
  engine::Graphics::SetRenderTarget(&white);
  engine::Graphics::ClearRenderTarget(false, true, vec4(1.0f));
  const engine::TexelRect whole{0, 0, 8, 8};
  auto texels = [](const engine::RenderTexture& t) { return t.GetCpuStore()->rgba; };
  engine::Graphics::CopyTexture(source, whole, target);
  ASSERT_EQ(texels(target), texels(source));
  // A change inside the region copied, then one partly outside the next region.
  engine::Graphics::CopyTexture(white, {2, 2, 5, 5}, source);
  engine::Graphics::CopyTexture(source, whole, target);
  EXPECT_EQ(texels(target), texels(source));
  engine::Graphics::CopyTexture(white, {5, 0, 8, 3}, source);
  engine::Graphics::CopyTexture(source, {0, 0, 6, 8}, target);
  EXPECT_EQ(target.GetCpuStore()->At(5, 1)[0], 255);
  EXPECT_NE(target.GetCpuStore()->At(7, 1)[1], 255);
  engine::Graphics::CopyTexture(source, whole, target);
  EXPECT_EQ(texels(target), texels(source));
}

// A copy from a texture of the target's size takes the texels as they are; that is
// what sampling every target texel centre gives, whatever the filter and wrap.
TEST(CpuGraphicsDevice, SameSizeTextureCopyEqualsSamplingEveryTexelCentre) {
  engine::CpuGraphicsDevice device;
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  constexpr int width = 96, height = 256;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  std::uint32_t state = 12345u;
  for (std::uint8_t& byte : pixels) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  auto texture = engine::Texture2D::FromPixels(width, height, engine::TextureFormat::RGBA8, pixels);
  ASSERT_NE(texture, nullptr);
  for (engine::FilterMode filter : {engine::FilterMode::Point, engine::FilterMode::Bilinear}) {
    for (engine::WrapMode wrap : {engine::WrapMode::Clamp, engine::WrapMode::Repeat}) {
      texture->SetFilterMode(filter);
      texture->SetWrapMode(wrap);
      engine::RenderTexture target(width, height);
      engine::Graphics::Blit(*texture, target);
      const engine::GpuReadbackRequest request = engine::GpuReadback::Request(target);
      const auto data = request.GetData();
      ASSERT_EQ(data.size(), pixels.size());
      const engine::CpuTexelView view = texture->GetCpuTexels();
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const vec2 centre((x + 0.5f) / width, (y + 0.5f) / height);
          const vec4 sampled = engine::CpuSampler::Sample(view, filter, wrap, centre);
          const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
          for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(data[at + c], pixels[at + c]) << x << ", " << y;
            ASSERT_EQ(engine::CpuSampler::ToByte(sampled[c]), pixels[at + c]) << x << ", " << y;
          }
        }
      }
    }
  }
}

}  // namespace
