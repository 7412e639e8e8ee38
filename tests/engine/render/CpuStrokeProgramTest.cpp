#include "engine/render/CpuStrokeProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/CpuRaster.h"
#include "engine/render/CpuSampler.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

constexpr int kWidth = 96;
constexpr int kHeight = 256;

struct Stroke {
  vec3 start, end;
  float radius, hardness, strength;
};

// A road strip 13 wide and 100 long (4 quads across, a row every 2 units) with a
// bumpy, jittered surface, u across and v along, plus a triangle of no area and one
// with an index past the vertex list; placed far from the origin, turned.
struct Strip {
  Strip() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    for (int row = 0; row <= 50; ++row) {
      for (int column = 0; column <= 4; ++column) {
        const float u = column / 4.0f, v = row / 50.0f;
        const bool edge = column == 0 || column == 4 || row == 0 || row == 50;
        mesh.positions.push_back(vec3(-6.5f + 13.0f * u + (edge ? 0.0f : jitter(random)), jitter(random),
                                      100.0f * v + (edge ? 0.0f : jitter(random))));
        mesh.uvs.push_back(vec2(u, v));
      }
    }
    for (std::uint32_t row = 0; row < 50; ++row) {
      for (std::uint32_t column = 0; column < 4; ++column) {
        const std::uint32_t i = row * 5 + column;
        mesh.indices.insert(mesh.indices.end(), {i, i + 5, i + 6, i, i + 6, i + 1});
      }
    }
    mesh.indices.insert(mesh.indices.end(), {0, 1, 2, 3, 4, 9999});
    mesh.MarkChanged();
    model = glm::rotate(glm::translate(glm::mat4(1.0f), vec3(1500.0f, 20.0f, -900.0f)), 0.4f, vec3(0, 1, 0));
  }

  vec3 World(vec3 local) const { return vec3(model * vec4(local, 1.0f)); }

  engine::Mesh mesh;
  glm::mat4 model;
};

// Strokes of every length from a dab to the whole strip, sizes from a fraction of
// a texel to several, hardness and strength also out of range, some off the strip.
std::vector<Stroke> RandomStrokes(const Strip& strip, int count) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-9.0f, 9.0f), along(-5.0f, 105.0f), height(-1.0f, 1.0f), unit(0, 1);
  const float lengths[] = {0.0f, 0.004f, 0.33f, 1.0f, 6.0f, 40.0f};
  const float radii[] = {0.03f, 0.4f, 1.5f, 3.0f};
  std::vector<Stroke> strokes;
  for (int i = 0; i < count; ++i) {
    const vec3 start(across(random), height(random), along(random));
    const float angle = 6.2831853f * unit(random);
    const float length = lengths[i % 6];
    const vec3 end = start + length * vec3(std::cos(angle), 0.1f * height(random), std::sin(angle));
    strokes.push_back({strip.World(start), strip.World(end), radii[(i / 6) % 4], 1.4f * unit(random) - 0.2f,
                       1.4f * unit(random) - 0.2f});
  }
  return strokes;
}

// Random texels; with `block` > 1, random squares of that many texels a side, as
// level masks hold wide areas of one value.
std::shared_ptr<engine::Texture2D> Noise(std::uint32_t seed, int width = kWidth, int height = kHeight, int block = 1) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> values((width / block + 1) * (height / block + 1) * 4);
  for (std::uint8_t& byte : values) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c)
        pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
            values[((y / block) * (width / block + 1) + x / block) * 4 + c];
  return engine::Texture2D::FromPixels(width, height, engine::TextureFormat::RGBA8, pixels);
}

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The stroke as the paint shader defines it, texel by texel over every triangle,
// into `texels`. With `keep` the target itself is the previous mask and texels the
// brush does not reach are left alone; otherwise every covered texel becomes the
// previous mask (opaque white when null), sampled at its texture coordinate, moved
// toward the colour.
void ReferenceStroke(const Strip& strip, const Stroke& s, bool keep, const engine::Texture* previous,
                     std::vector<std::uint8_t>& texels) {
  const vec4 color(0.0f, 0.0f, 1.0f, 1.0f);
  const vec3 a = s.start, ab = s.end - s.start;
  const float radius = std::max(s.radius, 1e-4f);
  const float inner = radius * std::clamp(s.hardness, 0.0f, 0.999f);
  const float strength = std::clamp(s.strength, 0.0f, 1.0f);
  const float abLength2 = glm::dot(ab, ab);
  const engine::CpuTexelView view = previous ? previous->GetCpuTexels() : engine::CpuTexelView{};
  const engine::Mesh& mesh = strip.mesh;
  const vec2 size(kWidth, kHeight);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t v[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    if (v[0] >= mesh.positions.size() || v[1] >= mesh.positions.size() || v[2] >= mesh.positions.size()) continue;
    vec3 world[3];
    vec2 uv[3];
    for (int k = 0; k < 3; ++k) {
      world[k] = strip.World(mesh.positions[v[k]]);
      uv[k] = mesh.uvs[v[k]];
    }
    engine::RasterizeTriangle(
        kWidth, kHeight, uv[0] * size, uv[1] * size, uv[2] * size, [&](int x, int y, float b0, float b1, float b2) {
          const vec3 p = world[0] * b0 + world[1] * b1 + world[2] * b2;
          const float t = abLength2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / abLength2, 0.0f, 1.0f) : 0.0f;
          const vec3 off = p - (a + ab * t);
          const float d2 = glm::dot(off, off);
          if (keep && d2 >= radius * radius) return;
          const float amount = strength * (1.0f - SmoothStep(inner, radius, std::sqrt(d2)));
          if (keep && amount <= 0.0f) return;
          std::uint8_t* texel = &texels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
          vec4 before(1.0f);
          if (keep)
            before = vec4(texel[0], texel[1], texel[2], texel[3]) * (1.0f / 255.0f);
          else if (previous)
            before = engine::CpuSampler::Sample(view, previous->GetFilterMode(), previous->GetWrapMode(),
                                                uv[0] * b0 + uv[1] * b1 + uv[2] * b2);
          const vec4 result = glm::mix(before, color, amount);
          for (int c = 0; c < 4; ++c) texel[c] = engine::CpuSampler::ToByte(result[c]);
        });
  }
}

class CpuStroke : public ::testing::Test {
 protected:
  CpuStroke() { engine::Graphics::Blit(*Noise(3), target); }

  // Draws the stroke with the CPU stroke program into the target, reading `previous` as the previous mask.
  void Draw(const Stroke& s, const engine::Texture* previous) { Draw(program, target, s, previous); }
  void Draw(engine::CpuStrokeProgram& with, engine::RenderTexture& into, const Stroke& s,
            const engine::Texture* previous) {
    engine::MaterialPropertyBlock block;
    block.SetVector(engine::Shader::PropertyToID("_StartPosition"), vec4(s.start, 0.0f));
    block.SetVector(engine::Shader::PropertyToID("_EndPosition"), vec4(s.end, 0.0f));
    block.SetVector(engine::Shader::PropertyToID("_PainterColor"), vec4(0.0f, 0.0f, 1.0f, 1.0f));
    block.SetFloat(engine::Shader::PropertyToID("_Radius"), s.radius);
    block.SetFloat(engine::Shader::PropertyToID("_Hardness"), s.hardness);
    block.SetFloat(engine::Shader::PropertyToID("_Strength"), s.strength);
    if (previous) block.SetTextureRef(engine::Shader::PropertyToID("_MainTex"), previous);
    const engine::MaterialPropertyBlock* layers[] = {&block};
    const engine::MaterialPropertyBlock defaults;
    const engine::CpuProperties properties(layers, defaults);
    with.Draw({strip.mesh, 0, static_cast<std::uint32_t>(strip.mesh.indices.size()), strip.model, properties, into,
               *into.GetCpuStore()});
  }

  std::vector<std::uint8_t> Texels() const { return target.GetCpuStore()->rgba; }

  engine::CpuGraphicsDevice device;
  engine::CpuGraphicsDevice::CurrentScope current{device};
  Strip strip;
  engine::CpuStrokeProgram program;
  engine::RenderTexture target{kWidth, kHeight};
};

// Each stroke over a copy of the mask changes exactly the texels the brush reaches,
// to exactly the values of the texel-by-texel definition.
TEST_F(CpuStroke, StrokesOverTheMasksOwnCopyEqualTheTexelByTexelDefinition) {
  engine::RenderTexture swap(kWidth, kHeight);
  std::vector<std::uint8_t> expected = Texels();
  int changed = 0;
  for (const Stroke& s : RandomStrokes(strip, 240)) {
    engine::Graphics::Blit(target, swap);
    const std::vector<std::uint8_t> before = Texels();
    Draw(s, &swap);
    ReferenceStroke(strip, s, true, nullptr, expected);
    ASSERT_EQ(Texels(), expected) << "stroke from " << s.start.x << ", " << s.start.z << " radius " << s.radius;
    changed += Texels() != before;
  }
  EXPECT_GT(changed, 100);
}

// Painting four texels at a time gives every texel the bits of painting one at a
// time, over a long run of strokes that each start from the last one's result.
TEST_F(CpuStroke, FourAtATimeEqualsOneAtATime) {
  engine::CpuStrokeProgram single(false);
  engine::RenderTexture singleTarget(kWidth, kHeight), swap(kWidth, kHeight), singleSwap(kWidth, kHeight);
  engine::Graphics::Blit(target, singleTarget);
  int changed = 0;
  for (const Stroke& s : RandomStrokes(strip, 1500)) {
    const std::vector<std::uint8_t> before = Texels();
    engine::Graphics::Blit(target, swap);
    Draw(s, &swap);
    engine::Graphics::Blit(singleTarget, singleSwap);
    Draw(single, singleTarget, s, &singleSwap);
    ASSERT_EQ(Texels(), singleTarget.GetCpuStore()->rgba) << "stroke from " << s.start.x << ", " << s.start.z;
    changed += Texels() != before;
  }
  EXPECT_GT(changed, 500);
}

struct PreviousCase {
  const char* name;
  engine::FilterMode filter;
  engine::WrapMode wrap;
  int width, height;
  int block = 1;
};

void PrintTo(const PreviousCase& c, std::ostream* out) {
  *out << c.name;
}

class CpuStrokeFromPrevious : public CpuStroke, public ::testing::WithParamInterface<PreviousCase> {};

// A stroke over a previous mask that is not the target's copy rewrites every texel
// the mesh covers from the previous mask, through its filter and wrap.
TEST_P(CpuStrokeFromPrevious, EqualsTheTexelByTexelDefinition) {
  const PreviousCase c = GetParam();
  std::shared_ptr<engine::Texture2D> previous;
  if (c.width > 0) {
    previous = Noise(5, c.width, c.height, c.block);
    previous->SetFilterMode(c.filter);
    previous->SetWrapMode(c.wrap);
  }
  std::vector<std::uint8_t> expected = Texels();
  for (const Stroke& s : RandomStrokes(strip, 24)) {
    Draw(s, previous.get());
    ReferenceStroke(strip, s, false, previous.get(), expected);
    ASSERT_EQ(Texels(), expected) << c.name << ": stroke from " << s.start.x << ", " << s.start.z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CpuStroke, CpuStrokeFromPrevious,
    ::testing::Values(
        PreviousCase{"bilinear clamp", engine::FilterMode::Bilinear, engine::WrapMode::Clamp, kWidth, kHeight},
        PreviousCase{"bilinear repeat, other size", engine::FilterMode::Bilinear, engine::WrapMode::Repeat, 40, 70},
        PreviousCase{"nearest clamp, other size", engine::FilterMode::Point, engine::WrapMode::Clamp, 33, 300},
        PreviousCase{"nearest repeat", engine::FilterMode::Point, engine::WrapMode::Repeat, kWidth, kHeight},
        PreviousCase{"none", engine::FilterMode::Point, engine::WrapMode::Clamp, 0, 0},
        PreviousCase{"bilinear clamp, blocks", engine::FilterMode::Bilinear, engine::WrapMode::Clamp, kWidth, kHeight,
                     5},
        PreviousCase{"bilinear repeat, blocks", engine::FilterMode::Bilinear, engine::WrapMode::Repeat, kWidth, kHeight,
                     7},
        PreviousCase{"nearest clamp, blocks", engine::FilterMode::Point, engine::WrapMode::Clamp, kWidth, kHeight, 3}));

}  // namespace
