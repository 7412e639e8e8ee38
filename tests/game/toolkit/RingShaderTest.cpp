#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/toolkit/InGameRadialAbstractProgressBar.h"
#include "support/HeadlessGl.h"

namespace {

constexpr int kSize = 32;

// Draws the ring over a whole render texture and reads it back as RGB bytes.
class RingShaderTest : public testsupport::HeadlessGlTest {
 protected:
  std::vector<std::uint8_t> Draw(float arc) {
    engine::Material material(engine::Shader::Load(engine::ContentRoot(), "Ring", log));
    EXPECT_TRUE(material.GetShader()->IsValid()) << material.GetShader()->GetError();
    material.SetFloat(TalvoGames::InGameRadialAbstractProgressBar::Arc2PropertyIn(), arc);
    material.SetColor(engine::Shader::PropertyToID("_Color"), engine::vec4(1, 0, 0, 1));
    engine::RenderTexture target(kSize, kSize);
    engine::Graphics::SetRenderTarget(&target);
    engine::Graphics::ClearRenderTarget(true, true, engine::vec4(0, 0, 0, 1));
    // A 2 x 2 quad with identity view and projection covers the target exactly.
    engine::MaterialPropertyBlock globals;
    globals.SetMatrix(engine::Shader::PropertyToID("u_View"), glm::mat4(1.0f));
    globals.SetMatrix(engine::Shader::PropertyToID("u_Projection"), glm::mat4(1.0f));
    const engine::Mesh quad = engine::MeshBuilder::Quad(2.0f, 2.0f);
    engine::Graphics::DrawMesh(quad, glm::mat4(1.0f), material, 0, -1, nullptr, &globals);
    engine::Graphics::SetRenderTarget(nullptr);
    engine::GpuReadbackRequest request = engine::GpuReadback::Request(target, engine::ReadbackFormat::RGB8);
    // Polled once a millisecond, as frames would: the read-back never waits for the GPU.
    for (int frame = 0; frame < 1000 && !request.IsDone(); ++frame) {
      engine::GpuReadback::PollPending();
      if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request.IsDone());
    const auto data = request.GetData();
    return std::vector<std::uint8_t>(data.begin(), data.end());
  }

  static bool Lit(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * kSize + x) * 3;
    return at + 2 < pixels.size() && pixels[at] > 128;
  }

  // How many of the four diagonal points on the ring are drawn filled.
  static int LitDiagonals(const std::vector<std::uint8_t>& pixels) {
    return Lit(pixels, 25, 25) + Lit(pixels, 25, 6) + Lit(pixels, 6, 6) + Lit(pixels, 6, 25);
  }

  engine::Log log;
};

}  // namespace

TEST_F(RingShaderTest, CutAwayArcHidesThatShareOfTheRing) {
  const struct {
    float arc;
    int litDiagonals;
  } cases[] = {{0, 4}, {90, 3}, {180, 2}, {270, 1}, {360, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arc);
    const std::vector<std::uint8_t> pixels = Draw(c.arc);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize * 3));
    EXPECT_EQ(LitDiagonals(pixels), c.litDiagonals);
    // The hole in the middle and the corners outside the ring stay clear.
    EXPECT_FALSE(Lit(pixels, kSize / 2, kSize / 2));
    EXPECT_FALSE(Lit(pixels, 0, 0));
  }
}
