/*
 * Computes the face and bubble icons pixel by pixel in memory and wraps each finished image in a
 * sprite. The two moods run through one painter and differ in a flag and a sprite name, while the
 * bubble has a simpler loop of its own. Nothing is cached: each call paints again and returns a
 * new texture and sprite, so a caller that needs an icon repeatedly should keep the pointer.
 */
#include "game/scene/TemplatesDemoEmoji.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int Size = 64;

// Paints a face; `surprised` picks the mouth. Coordinates 0..1 from the bottom-left.
std::shared_ptr<engine::Sprite> Face(bool surprised, const char* name) {
  // Zero-filled, so pixels the loop skips keep alpha 0 and stay transparent.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size * Size * 4), 0);
  auto set = [&pixels](int x, int y, engine::vec4 c) {
    const std::size_t i = static_cast<std::size_t>(y * Size + x) * 4;
    // The cast truncates, so 0.82 becomes 209 (209.1 cut down). Components must stay within 0..1
    // to fit a byte.
    for (int k = 0; k < 4; ++k) pixels[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c[k] * 255.0f);
  };
  const engine::vec4 yellow(1.0f, 0.82f, 0.2f, 1.0f);
  const engine::vec4 dark(0.35f, 0.2f, 0.05f, 1.0f);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      // The half-pixel shift samples pixel centres, which keeps the face symmetric about 0.5.
      const engine::vec2 p((x + 0.5f) / Size, (y + 0.5f) / Size);
      const float r = glm::distance(p, engine::vec2(0.5f));
      if (r > 0.47f) continue;
      // Features are layered by overwriting this colour; the outline is about two pixels wide
      // (0.03 * 64).
      engine::vec4 c = r > 0.44f ? dark : yellow;
      // Eyes.
      for (float ex : {0.35f, 0.65f})
        if (glm::distance(p, engine::vec2(ex, 0.62f)) < 0.06f) c = dark;
      if (surprised) {
        const float mouth = glm::distance(p, engine::vec2(0.5f, 0.3f));
        if (mouth < 0.1f && mouth > 0.06f) c = dark;
        // Raised brows.
        for (float ex : {0.35f, 0.65f})
          if (std::fabs(p.y - 0.76f) < 0.02f && std::fabs(p.x - ex) < 0.08f) c = dark;
      } else {
        const float smile = glm::distance(p, engine::vec2(0.5f, 0.45f));
        // Only the bottom of a ring around (0.5, 0.45) is kept, which leaves an upward-curving
        // arc.
        if (p.y < 0.4f && smile > 0.2f && smile < 0.25f) c = dark;
      }
      set(x, y, c);
    }
  }
  auto texture = engine::Texture2D::FromPixels(Size, Size, engine::TextureFormat::RGBA8, pixels);
  return std::make_shared<engine::Sprite>(std::move(texture), engine::vec4(0.0f, 0.0f, 1.0f, 1.0f), name);
}

}  // namespace

std::shared_ptr<engine::Sprite> TemplatesDemoEmoji::Bubble() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size * Size * 4), 0);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const float r = glm::distance(engine::vec2((x + 0.5f) / Size, (y + 0.5f) / Size), engine::vec2(0.5f));
      if (r > 0.5f) continue;
      // The darker rim is 0.04 of the width, about 2.5 pixels.
      const engine::vec4 c = r > 0.46f ? engine::vec4(0.25f, 0.4f, 0.7f, 1.0f) : engine::vec4(0.85f, 0.92f, 1.0f, 1.0f);
      const std::size_t i = static_cast<std::size_t>(y * Size + x) * 4;
      for (int k = 0; k < 4; ++k) pixels[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c[k] * 255.0f);
    }
  }
  auto texture = engine::Texture2D::FromPixels(Size, Size, engine::TextureFormat::RGBA8, pixels);
  return std::make_shared<engine::Sprite>(std::move(texture), engine::vec4(0.0f, 0.0f, 1.0f, 1.0f), "Bubble");
}

std::shared_ptr<engine::Sprite> TemplatesDemoEmoji::Happy() {
  return Face(false, "Happy");
}

std::shared_ptr<engine::Sprite> TemplatesDemoEmoji::Surprised() {
  return Face(true, "Surprised");
}
