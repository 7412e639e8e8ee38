#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "PaintTestSupport.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/paint/PaintManager.h"
#include "support/HeadlessGl.h"

namespace {

using engine::vec3;
using engine::vec4;

struct Stroke {
  int segment;
  vec3 start;
  vec3 end;
  float radius;
  float hardness;
  float strength;
};

// Strokes over both segments of the two-segment straight road (x -7 .. 7, z 0 .. 120):
// lines and dabs, soft and hard, weak and full, some across the segment border and
// the road's edges, in an order where later strokes overlap earlier ones.
std::vector<Stroke> Strokes() {
  std::vector<Stroke> strokes = {{0, vec3(-3, 0, 10), vec3(4, 0, 40), 1.5f, 0.5f, 1.0f},
                                 {0, vec3(0, 0, 30), vec3(0, 0, 30), 2.0f, 0.0f, 0.6f},
                                 {0, vec3(-7, 0, 50), vec3(7, 0, 58), 1.0f, 0.999f, 1.0f},
                                 {1, vec3(2, 0, 55), vec3(-2, 0, 70), 1.2f, 0.3f, 0.4f},
                                 {0, vec3(6.5f, 0, 5), vec3(6.5f, 0, 25), 3.0f, 0.7f, 0.9f},
                                 {1, vec3(0, 0, 118), vec3(0, 0, 100), 0.4f, 0.5f, 1.0f},
                                 {1, vec3(-4, 0.5f, 80), vec3(5, -0.5f, 90), 2.5f, 0.2f, 0.25f}};
  // A penguin-like track: short overlapping strokes along a curve.
  vec3 previous(-5, 0, 62);
  for (int i = 1; i <= 24; ++i) {
    const vec3 next(-5.0f + 9.0f * std::sin(i * 0.2f), 0.0f, 62.0f + i * 2.1f);
    strokes.push_back({1, next, previous, 1.0f, 0.5f, 1.0f});
    previous = next;
  }
  return strokes;
}

// A starting mask with every channel varying, blue around the ice threshold.
std::shared_ptr<engine::Texture2D> StartMask() {
  auto texture = std::make_shared<engine::Texture2D>(96, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 96; ++x)
      texture->SetPixel(x, y, vec4(x / 95.0f, y / 255.0f, 0.4f + 0.4f * ((x + y) % 9) / 8.0f, 1.0f));
  texture->Apply();
  return texture;
}

// Both masks and both swap textures after painting every stroke, on the device current now.
std::vector<std::vector<std::uint8_t>> PaintAll() {
  const auto start = StartMask();
  painttest::Road road(2, {start, start});
  PaintManager& manager = road.scene.CreateObject("Paint Manager").AddComponent<PaintManager>();
  road.placer->LoadLevelTextures();
  for (const Stroke& s : Strokes())
    manager.Paint(road.Segment(s.segment), s.start, s.end, s.radius, s.hardness, s.strength);
  std::vector<std::vector<std::uint8_t>> textures;
  for (int i = 0; i < 2; ++i) {
    textures.push_back(painttest::ReadPixels(*road.Segment(i).GetMask()));
    textures.push_back(painttest::ReadPixels(*road.Segment(i).GetSwapTexture()));
  }
  return textures;
}

class PaintDeviceConformance : public testsupport::HeadlessGlTest {};

TEST_F(PaintDeviceConformance, CpuDeviceMasksMatchTheGpuWithinOneStepAndAgreeOnIceEverywhere) {
  const auto gpu = PaintAll();
  std::vector<std::vector<std::uint8_t>> cpu;
  {
    engine::CpuGraphicsDevice device;
    const engine::CpuGraphicsDevice::CurrentScope current(device);
    cpu = PaintAll();
    EXPECT_GT(device.GetProgramDrawCount(), 30);
  }
  ASSERT_EQ(gpu.size(), cpu.size());
  int painted = 0;
  for (std::size_t t = 0; t < gpu.size(); ++t) {
    ASSERT_EQ(gpu[t].size(), 96u * 256u * 4u);
    ASSERT_EQ(cpu[t].size(), gpu[t].size());
    for (std::size_t i = 0; i < gpu[t].size(); ++i) {
      const int column = static_cast<int>(i / 4 % 96), row = static_cast<int>(i / 4 / 96);
      ASSERT_LE(std::abs(gpu[t][i] - cpu[t][i]), 1)
          << "texture " << t << " texel " << column << "," << row << " channel " << i % 4;
      if (i % 4 == 2) {
        ASSERT_EQ(gpu[t][i] > PaintManager::IceBlueThreshold, cpu[t][i] > PaintManager::IceBlueThreshold)
            << "texture " << t << " texel " << column << "," << row;
        painted += gpu[t][i] == 255;
      }
    }
  }
  // The strokes reached a good part of the masks.
  EXPECT_GT(painted, 4000);
}

}  // namespace
