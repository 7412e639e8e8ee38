#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// A 10 x 10 white sprite whose outermost ring of texels is half transparent (a
// rounded panel's soft edge); sliced with 3-texel borders.
std::shared_ptr<Texture2D> SoftEdgedSquare() {
  auto texture = std::make_shared<Texture2D>(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool edge = x == 0 || y == 0 || x == 9 || y == 9;
      texture->SetPixel(x, y, vec4(1.0f, 1.0f, 1.0f, edge ? 0.5f : 1.0f));
    }
  return texture;
}

TEST(Sprite, PlainPartsStartPastTheSoftEdgeAndFollowTexelChanges) {
  auto texture = SoftEdgedSquare();
  Sprite sprite(texture);
  sprite.SetBorder(vec4(3.0f));
  // Bilinear filtering at texel 2 reads texel 1 (white); texel 1 would read the edge.
  EXPECT_TRUE(sprite.GetPlainParts().centre);
  EXPECT_EQ(sprite.GetPlainParts().edgeInsets, vec4(2.0f));

  // A grey texel in the middle, out of the bands' reach: the centre is not plain any more; the bands are.
  texture->SetPixel(4, 5, vec4(0.5f, 0.5f, 0.5f, 1.0f));
  texture->Apply();
  EXPECT_FALSE(sprite.GetPlainParts().centre);
  EXPECT_EQ(sprite.GetPlainParts().edgeInsets, vec4(2.0f));

  // The left band's strip tinted all the way in: no plain part on that side.
  for (int y = 4; y <= 5; ++y) texture->SetPixel(2, y, vec4(1.0f, 0.9f, 1.0f, 1.0f));
  texture->Apply();
  EXPECT_LT(sprite.GetPlainParts().edgeInsets.x, 0.0f);
  EXPECT_EQ(sprite.GetPlainParts().edgeInsets.y, 2.0f);
}

TEST(Sprite, NoPlainPartsWithoutBordersOrWhiteTexels) {
  Sprite unsliced(SoftEdgedSquare());
  EXPECT_FALSE(unsliced.GetPlainParts().centre);
  EXPECT_EQ(unsliced.GetPlainParts().edgeInsets, vec4(-1.0f));
  // A magenta stand-in for a missing file shows no white at all.
  Sprite magenta(Texture2D::Solid(2, 2, vec4(1.0f, 0.0f, 1.0f, 1.0f)));
  magenta.SetBorder(vec4(1.0f));
  EXPECT_FALSE(magenta.GetPlainParts().centre);
  EXPECT_EQ(magenta.GetPlainParts().edgeInsets, vec4(-1.0f));
}

}  // namespace
}  // namespace engine
